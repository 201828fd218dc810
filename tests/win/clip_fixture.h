#pragma once
// The bar with its clipboard copy, on the real clipboard or a recording one,
// and the helpers the clip tests share: the clipboard read back, real keys.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "bar_fixture.h"
#include "clip/clip_copy_win.h"
#include "fake_clipboard.h"
#include "pump.h"

namespace velmora::testing {

inline void Drain(DWORD ms = 60) {
  PumpUntil([] { return false; }, ms);
}

// What the clipboard holds in a format, as raw bytes; nullopt for none.
inline std::optional<std::string> ClipboardBytes(UINT format) {
  for (int i = 0; i < 20 && !OpenClipboard(nullptr); ++i) Sleep(10);
  std::optional<std::string> bytes;
  if (HANDLE h = GetClipboardData(format)) {
    if (const auto* p = static_cast<const char*>(GlobalLock(h))) {
      const size_t unit = format == CF_UNICODETEXT ? sizeof(wchar_t) : 1;
      size_t n = 0;
      const size_t size = GlobalSize(h);
      while (n + unit <= size && !(p[n] == 0 && (unit == 1 || p[n + 1] == 0))) n += unit;
      bytes.emplace(p, n);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return bytes;
}

inline std::optional<std::wstring> ClipboardUnicode() {
  const auto bytes = ClipboardBytes(CF_UNICODETEXT);
  if (!bytes) return std::nullopt;
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes->data()), bytes->size() / sizeof(wchar_t));
}

// Puts text of the test's own on the clipboard, as another program would.
inline void PutClipboardMarker(const std::wstring& text) {
  Win32Clipboard clipboard;
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_TRUE(clipboard.PutText(owner, text));
  DestroyWindow(owner);
}

// Real keyboard input through the system's queue.
inline INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}
inline void PressKey(WORD vk, bool shift = false) {
  std::vector<INPUT> seq;
  if (shift) seq.push_back(KeyInput(VK_SHIFT, false));
  seq.push_back(KeyInput(vk, false));
  seq.push_back(KeyInput(vk, true));
  if (shift) seq.push_back(KeyInput(VK_SHIFT, true));
  SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT));
  Drain(40);
}
inline void TypeText(const std::wstring& text) {
  std::vector<INPUT> seq;
  for (wchar_t c : text) {
    for (bool up : {false, true}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = c;
      in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      seq.push_back(in);
    }
  }
  SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT));
  Drain(60);
}

inline std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The copy menu's entry items, entry order.
inline constexpr Command kClipItems[] = {Command::mnuCCMA1,    Command::mnuCCMA2,    Command::mnuCCHP,
                                         Command::mnuCCother1, Command::mnuCCother2, Command::mnuCCother3,
                                         Command::mnuCCother4};

class ClipTest : public BarTest {
 protected:
  // The bar with its clip room; `real` puts copies on the system clipboard.
  // The bar's start-up then loads the menu, as in the program.
  void StartClip(bool real = true) {
    files = std::make_unique<LineFiles>(fs, codec, Utf8(folder));
    bar = std::make_unique<Form1>(services, *files, NumberFormat{}, 96);
    ASSERT_TRUE(bar->Create());
    clip = std::make_unique<ClipCopy>(*bar, services, *files, real ? static_cast<Clipboard&>(system) : fake);
    bar->Load();
  }
  void TearDown() override {
    clip.reset();
    BarTest::TearDown();
  }
  std::wstring ClipFile() const { return PathOf(L"ClipCopy.stg"); }

  Win32Clipboard system;
  FakeClipboard fake;
  std::unique_ptr<ClipCopy> clip;
};

}  // namespace velmora::testing
