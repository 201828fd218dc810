#include "platform/window_kit_win.h"

#include <commctrl.h>

#include "platform/wide_win.h"
#include "resource.h"

namespace velmora {

void CentreWithClientSize(HWND window, int clientW, int clientH) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int w = outer.right - outer.left - client.right + clientW;
  const int h = outer.bottom - outer.top - client.bottom + clientH;
  SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
               h, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateToolTip(HWND owner) {
  // Owned by the window it serves, so it stacks with it (a topmost owner
  // keeps its tips over itself) and goes with it.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  return tip;
}

void AddTool(HWND tip, HWND window, UINT_PTR id, const RECT& area, const wchar_t* text) {
  if (!tip) return;
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_SUBCLASS;
  ti.hwnd = window;
  ti.uId = id;
  ti.rect = area;
  ti.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

std::string WindowTextUtf8(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

HCURSOR CursorOf(ProgramCursor which) {
  // Shared images are the module's for its whole life: loading one again
  // hands back the same cursor, and none is ever freed by hand.
  const int id = which == ProgramCursor::Hand ? IDR_CURSOR_HAND : IDR_CURSOR_ARROW;
  return static_cast<HCURSOR>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 32, 32, LR_SHARED));
}

void FocusKeeper::OnActivate(HWND window, WPARAM wp) {
  if (LOWORD(wp) == WA_INACTIVE) {
    HWND had = GetFocus();
    if (had && IsChild(window, had)) control_ = had;
  } else if (control_) {
    SetFocus(control_);
  }
}

}  // namespace velmora
