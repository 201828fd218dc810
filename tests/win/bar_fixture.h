#pragma once
// A real bar in a fresh program folder, with recording fakes for the harmful services.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bar/form1_win.h"
#include "fakes.h"
#include "platform/ansi_codec_win.h"
#include "platform/file_system_win.h"
#include "platform/wide_win.h"

namespace velmora::testing {

// A new empty folder under the prefix's temp folder (inside the build tree).
// Wine reuses process ids, so a name is taken only when the folder is new.
inline std::wstring MakeTempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  static unsigned counter = GetTickCount();
  for (;;) {
    std::wstring folder = std::wstring(base) + L"velmora-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(++counter);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
  }
}

inline void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
}

inline std::string ReadFileBytes(const std::wstring& path) {
  Win32FileSystem fs;
  return fs.ReadAll(Utf8(path)).value_or("<missing>");
}

class BarTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = MakeTempFolder(); }
  void TearDown() override { bar.reset(); }

  // Creates the bar and runs its start-up sequence, as the program does.
  Form1& Start(int dpi = 96) {
    files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
    bar = std::make_unique<Form1>(services, *files, NumberFormat{}, dpi);
    EXPECT_TRUE(bar->Create());
    bar->Load();
    return *bar;
  }

  std::wstring PathOf(const wchar_t* name) const { return folder + L"\\" + name; }

  RECT WindowRect() const {
    RECT r{};
    GetWindowRect(bar->hwnd(), &r);
    return r;
  }

  // A point inside a control, in client pixels.
  POINT Inside(ControlId id) const {
    const PixelRect r = bar->ControlRect(id);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  LRESULT Mouse(UINT msg, WPARAM keys, POINT at) {
    return SendMessageW(bar->hwnd(), msg, keys, MAKELPARAM(at.x, at.y));
  }
  void RightPress(POINT at) {
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, at);
    Mouse(WM_RBUTTONUP, 0, at);
  }
  void LeftClick(POINT at) {
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Mouse(WM_LBUTTONUP, 0, at);
  }

  FakeWindowManager windows;
  FakeShell shell;
  FakeFeedback feedback;
  Win32FileSystem fs;
  Win32AnsiCodec codec;
  Services services{windows, shell, feedback, fs, codec};
  std::wstring folder;
  std::unique_ptr<LineFiles> files;
  std::unique_ptr<Form1> bar;
};

}  // namespace velmora::testing
