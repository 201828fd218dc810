#include "platform/secret_edit_win.h"

#include <commctrl.h>

namespace velmora {

namespace {

constexpr UINT_PTR kSecretEditSubclass = 0x5EC7;

// Set while the box's own thread reads or masks it through this file.
thread_local int t_ownCalls = 0;

struct OwnCall {
  OwnCall() { ++t_ownCalls; }
  ~OwnCall() { --t_ownCalls; }
  OwnCall(const OwnCall&) = delete;
  OwnCall& operator=(const OwnCall&) = delete;
};

bool Down(int key) { return GetKeyState(key) < 0; }

// Every way the edit itself puts its text on the clipboard. Its own keys
// copy without a message (Ctrl+Insert, Shift+Delete under Wine), and its
// context menu's Copy and Cut too, so the menu goes as a whole.
bool CopiesOrCuts(UINT msg, WPARAM wp) {
  switch (msg) {
    case WM_COPY: case WM_CUT: case WM_CONTEXTMENU:
      return true;
    case WM_CHAR:
      return wp == 0x03 || wp == 0x18;  // Ctrl+C, Ctrl+X
    case WM_KEYDOWN:
      return (wp == VK_INSERT && Down(VK_CONTROL) && !Down(VK_SHIFT)) || (wp == VK_DELETE && Down(VK_SHIFT));
    default:
      return false;
  }
}

bool TellsText(UINT msg) {
  return msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH || msg == EM_GETLINE || msg == EM_GETHANDLE;
}

LRESULT CALLBACK SecretEditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  if (CopiesOrCuts(msg, wp)) return 0;
  // A mask of 0 posted from anywhere, not only sent, would show the text.
  if (msg == EM_SETPASSWORDCHAR && !t_ownCalls) return 0;
  // The edit answers anyone; a message another thread sent is refused.
  if (TellsText(msg) && !t_ownCalls && InSendMessageEx(nullptr) != ISMEX_NOSEND) {
    if (msg == WM_GETTEXT && wp > 0 && lp) reinterpret_cast<wchar_t*>(lp)[0] = L'\0';
    return 0;
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(edit, &SecretEditProc, kSecretEditSubclass);
  return DefSubclassProc(edit, msg, wp, lp);
}

}  // namespace

bool GuardSecretEdit(HWND edit, wchar_t mask) {
  if (!edit || !SetWindowSubclass(edit, &SecretEditProc, kSecretEditSubclass, 0)) return false;
  OwnCall own;
  SendMessageW(edit, EM_SETPASSWORDCHAR, mask, 0);
  return true;
}

void ReadSecretEdit(HWND edit, std::wstring& out) {
  OwnCall own;
  const int n = GetWindowTextLengthW(edit);
  out.assign(static_cast<std::size_t>(n > 0 ? n : 0) + 1, L'\0');
  const int got = n > 0 ? GetWindowTextW(edit, out.data(), n + 1) : 0;
  out.resize(static_cast<std::size_t>(got > 0 ? got : 0));
}

}  // namespace velmora
