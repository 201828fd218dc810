#include "platform/window_kit_win.h"

#include <commctrl.h>

#include "platform/monitors_win.h"
#include "platform/wide_win.h"
#include "platform/window_base_win.h"
#include "resource.h"

namespace velmora {

POINT CentredOnPrimary(int outerW, int outerH) {
  const ScreenRect m = PrimaryMonitor().monitor;
  return {m.left + (m.right - m.left - outerW) / 2, m.top + (m.bottom - m.top - outerH) / 2};
}

void CentreWithClientSize(HWND window, int clientW, int clientH) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int w = outer.right - outer.left - client.right + clientW;
  const int h = outer.bottom - outer.top - client.bottom + clientH;
  const POINT at = CentredOnPrimary(w, h);
  SetWindowPos(window, nullptr, at.x, at.y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Window::CreateCentredWindowOf(const wchar_t* className, DWORD exStyle, DWORD style, int clientW, int clientH,
                                   int dpi, HWND owner) {
  RECT r{0, 0, clientW, clientH};
  // Grows the rectangle outwards, so left and top can turn negative; the size is taken from
  // differences.
  AdjustWindowRectExForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi));
  if (!CreateWindowOf(className, 0, exStyle, style, 0, 0, r.right - r.left, r.bottom - r.top, owner)) return false;
  CentreWithClientSize(hwnd(), clientW, clientH);
  return true;
}

HWND CreateToolTip() {
  // The common controls load with the first tip a window makes.
  static const bool loaded = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)loaded;
  // No owner: a window that owns a pop-up loses its topmost switch under
  // some window managers, and the bar and the lock must be able to turn
  // theirs on again.
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

namespace {
TTTOOLINFOW ToolOf(HWND window, UINT_PTR id) {
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = window;
  ti.uId = id;
  return ti;
}
}  // namespace

void AddTool(HWND tip, HWND window, UINT_PTR id, const RECT& area, const wchar_t* text) {
  if (!tip) return;
  TTTOOLINFOW ti = ToolOf(window, id);
  // The tip subclasses the window and sees its mouse messages itself; the window need not relay
  // them.
  ti.uFlags = TTF_SUBCLASS;
  ti.rect = area;
  ti.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void AddControlTool(HWND tip, HWND window, HWND control, const wchar_t* text) {
  if (!tip || !control) return;
  TTTOOLINFOW ti = ToolOf(window, reinterpret_cast<UINT_PTR>(control));
  // Here the id is the control's own handle, so the tip covers the control wherever it moves and
  // needs no rectangle.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void MoveTool(HWND tip, HWND window, UINT_PTR id, const RECT& area) {
  if (!tip) return;
  TTTOOLINFOW ti = ToolOf(window, id);
  ti.rect = area;
  SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void RefreshToolText(HWND tip, HWND window, UINT_PTR id) {
  if (!tip) return;
  TTTOOLINFOW ti = ToolOf(window, id);
  // Replaces the stored text with a request to the window, so a tool added with fixed text would
  // from then on ask as well.
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

std::string WindowTextUtf8(HWND window) {
  // One extra place for the terminating null. The length can be reported too high, so the string
  // is cut to the count really copied, which leaves out the null.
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
    // Remembered only if the focus is in a child of this window; otherwise the earlier control, or
    // the one given to Set, stays.
    HWND had = GetFocus();
    if (had && IsChild(window, had)) control_ = had;
  } else if (control_) {
    // Runs on activation by click or by keyboard alike; with no control remembered, the focus is
    // left alone.
    SetFocus(control_);
  }
}

}  // namespace velmora
