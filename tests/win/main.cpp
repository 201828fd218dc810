// Windows-side tests: real windows under Wine, fakes only where a call would touch the host.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "platform/window_base_win.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  OleInitialize(nullptr);
  velmora::Window::SetQuitWhenLastCloses(false);
  const int rc = RUN_ALL_TESTS();
  OleUninitialize();
  return rc;
}
