#include "platform/clipboard_win.h"

#include <cstring>

namespace velmora {

namespace {
HGLOBAL CopyToGlobal(std::wstring_view text) {
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return nullptr;
  auto* out = static_cast<wchar_t*>(GlobalLock(memory));
  if (!out) {
    GlobalFree(memory);
    return nullptr;
  }
  if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(wchar_t));
  out[text.size()] = L'\0';
  GlobalUnlock(memory);
  return memory;
}
}  // namespace

bool Win32Clipboard::PutText(HWND owner, std::wstring_view text) {
  // Ready before the clipboard is opened, so a failure here leaves it as it was.
  HGLOBAL memory = CopyToGlobal(text);
  if (!memory) return false;
  bool open = false;
  for (int i = 0; i < tries_ && !open; ++i) {
    if (i > 0) Pause(pauseMs_);
    open = OpenOnce(owner);
  }
  if (!open) {
    GlobalFree(memory);
    return false;
  }
  // Unicode text only: the system offers CF_TEXT and CF_OEMTEXT from it, and
  // nothing the user stored is lost to the ANSI code page.
  bool placed = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  if (!placed) GlobalFree(memory);  // the system owns it only once it is placed
  CloseClipboard();
  return placed;
}

}  // namespace velmora
