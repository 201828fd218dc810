// The bar from the keyboard: F5 and F7, the focus along the strip with its
// rectangle, and a press or a right-button menu of the focused control run
// through the same dispatch as the mouse's, so the lock's and the dialogs'
// rules hold for keys as for clicks.
#include "bar/form1_win.h"

#include <windowsx.h>

#include "bar/dispatch.h"

namespace velmora {

namespace {

KeyModifiers HeldModifiers(LPARAM lp) {
  KeyModifiers held;
  held.shift = GetKeyState(VK_SHIFT) < 0;
  held.ctrl = GetKeyState(VK_CONTROL) < 0;
  held.alt = (lp & (1 << 29)) != 0;  // the key message's own record: F10 comes as a system key without Alt
  return held;
}

}  // namespace

bool Form1::OnKeyboardMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: {
      const bool repeat = (lp & (1 << 30)) != 0;  // held keys repeat; a press counts once
      const int key = static_cast<int>(wp);
      if (const auto command = DispatchKey(key)) {
        if (!repeat) Run(*command);
        return true;
      }
      const auto barKey = BarKeyOf(key, HeldModifiers(lp));
      if (!barKey) return false;  // every other key as before
      keyTaken_ = key;
      // The character this press made waits in the queue: a menu the press
      // opens would take its Enter or Space as the choice of no entry, and close.
      if (MSG ch; PeekMessageW(&ch, hwnd(), WM_CHAR, WM_CHAR, PM_NOREMOVE) && (ch.wParam == L'\r' || ch.wParam == L' '))
        PeekMessageW(&ch, hwnd(), WM_CHAR, WM_CHAR, PM_REMOVE);
      if (TakesKeys()) OnBarKey(*barKey, repeat);
      return true;
    }
    case WM_KEYUP: case WM_SYSKEYUP:
      // The release of F10 or the context-menu key would make the system
      // open its own menu after ours.
      if (static_cast<int>(wp) != keyTaken_) return false;
      keyTaken_ = 0;
      return true;
    case WM_CONTEXTMENU:
      // From the keyboard (-1) of another way than ours, say a reader's; the
      // mouse's right button opened its menu on the way down already.
      if (GET_X_LPARAM(lp) == -1 && GET_Y_LPARAM(lp) == -1 && TakesKeys()) OnBarKey(BarKey::ContextMenu, false);
      return true;
    case WM_SETFOCUS:
      InvalidateFocus();
      // After the system's event for the window itself, so a reader ends on the control.
      PostMessageW(hwnd(), kFocusNotice, 0, 0);
      return false;
    case WM_KILLFOCUS:
      InvalidateFocus();
      return false;
    case kFocusNotice:
      if (GetFocus() == hwnd() && onFocus) onFocus();
      return true;
    case WM_SIZE: {
      // A mode that hides the focused control gives the focus to the logo.
      const int kept = KeptFocus(focus_, ShownStops(StripRows()));
      if (kept != focus_) MoveFocus(kept);
      return false;
    }
    default:
      return false;
  }
}

bool Form1::TakesKeys() const {
  // Nothing while locked, closing or held by a dialog, as for the mouse: a
  // key another program sends reaches even a disabled window.
  return IsOpen() && !closing_ && !Locked() && IsWindowEnabled(hwnd());
}

void Form1::OnBarKey(BarKey key, bool repeat) {
  focusCues_ = true;
  switch (key) {
    case BarKey::Next:
    case BarKey::Previous:
      // Held, the arrows and Tab go on moving, as in any strip of buttons.
      InvalidateFocus();
      MoveFocus(StepFocus(focus_, key == BarKey::Next ? 1 : -1, ShownStops(StripRows())));
      return;
    case BarKey::Press:
      InvalidateFocus();
      if (!repeat) PressFocused(PressOf(focus_));
      return;
    case BarKey::ContextMenu:
      InvalidateFocus();
      if (!repeat) PressFocused(ContextPressOf(focus_));
      return;
  }
}

void Form1::PressFocused(const std::optional<BarPress>& press) {
  if (!press) return;
  const auto command = Dispatch(press->input, press->where, press->button, Checked(Command::mnuStick));
  if (!command) return;
  // A menu opens under the control, as a menu button's does.
  const AccessRect r = StripRows()[static_cast<size_t>(focus_ - 1)].rect;
  POINT at{r.left, r.bottom};
  ClientToScreen(hwnd(), &at);
  menuAt_ = at;
  Run(*command);
  menuAt_.reset();  // a command that opened no menu leaves it for no later one
}

void Form1::MoveFocus(int child) {
  if (child == focus_) return;
  InvalidateFocus();
  focus_ = child;
  InvalidateFocus();
  if (GetFocus() == hwnd() && onFocus) onFocus();
}

std::vector<AccessRow> Form1::StripRows() const {
  BarAccessView view;
  view.dpi = dpi_;
  RECT client{};
  GetClientRect(hwnd(), &client);
  view.clientWidthPx = client.right;
  return BarAccessRows(view);
}

RECT Form1::FocusRect() const {
  const std::vector<AccessRow> rows = StripRows();
  const AccessRect& a = rows[static_cast<size_t>(focus_ - 1)].rect;
  RECT r{a.left - 1, a.top - 1, a.right + 1, a.bottom + 1};
  RECT client{};
  GetClientRect(hwnd(), &client);
  IntersectRect(&r, &r, &client);
  return r;
}

void Form1::InvalidateFocus() {
  if (!IsOpen()) return;
  const RECT r = FocusRect();
  InvalidateRect(hwnd(), &r, FALSE);
}

void Form1::PaintFocus(HDC dc) {
  // Only for a user of the keys: a mouse user's bar looks as it always did
  // (Wine reports the keyboard-cues setting on, which would frame the logo
  // at every start).
  if (GetFocus() != hwnd() || !focusCues_) return;
  const RECT r = FocusRect();
  DrawFocusRect(dc, &r);
}

}  // namespace velmora
