#pragma once
// Running the test thread's messages for a while, as a real message loop would.
#include <windows.h>

namespace velmora::testing {

// Runs the thread's messages until `done` or `ms` have passed; true when `done` held.
template <typename Done>
bool PumpUntil(Done done, DWORD ms) {
  const DWORD until = GetTickCount() + ms;
  MSG msg;
  for (;;) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (static_cast<int>(GetTickCount() - until) >= 0) return false;
    Sleep(5);
  }
}

}  // namespace velmora::testing
