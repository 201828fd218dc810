// The lock's half-second tick: it looks first, and LockMachine says what of
// it to put back. A lock nobody touches is moved by nothing.
#include "lock/zari_vevo_win.h"

namespace velmora {

void ZariVevo::Sec1T_Timer() {
  LockEvent tick{LockInput::Tick};
  if (machine_.State() == LockState::Confined) tick.scene = LookAround();
  Feed(tick);
  if (!caretAligned_) AlignTickWithCaret();
}

// The box's caret blinks on a timer of its own, every half second like the
// tick; apart they wake the thread twice a tick. Whatever restarts the caret
// (the focus coming, a key, a paint) puts the two apart again, so they are
// brought together at the first tick after. Hiding and showing the caret
// restarts its blink; the tick starts afresh in the same moment.
void ZariVevo::AlignTickWithCaret() {
  if (!IsOpen() || !passwordTxt_ || GetFocus() != passwordTxt_) return;  // no caret to blink
  if (!HideCaret(passwordTxt_)) return;
  ShowCaret(passwordTxt_);
  SetTimer(hwnd(), kSec1T, 500, nullptr);
  caretAligned_ = true;
}

// Every message but the few known to leave the caret alone: a missed one
// costs a wake-up a tick until the next alignment, a spare one an alignment.
bool ZariVevo::RestartsCaret(UINT msg, WPARAM wp) {
  switch (msg) {
    case WM_GETOBJECT: case WM_NCHITTEST: case WM_SETCURSOR: case WM_NCMOUSEMOVE: case WM_MOUSELEAVE:
    case WM_MOUSEHOVER: case WM_GETDLGCODE: case WM_GETTEXT: case WM_GETTEXTLENGTH: case WM_NOTIFY:
    case WM_KEYUP: case WM_SYSKEYUP: case WM_TIMER:
      return false;
    case WM_MOUSEMOVE:
      return (wp & MK_LBUTTON) != 0;  // a drag selects, and moves the caret
    default:
      return true;
  }
}

// Questions only, none of which moves a window, the focus or the pointer, and
// as few as can tell: under Wine each is a request to its server, and what
// asks for the screen's size or a monitor costs three (where the lock
// should stand is read only once the clip tells of a move).
LockScene ZariVevo::LookAround() const {
  LockScene found;
  if (!IsOpen()) return found;
  found.shown = IsWindowVisible(hwnd()) != FALSE;
  // The top of the z-order: the first shown window but its own tool tip.
  HWND top = GetTopWindow(nullptr);
  while (top && (top == tooltip_ || !IsWindowVisible(top))) top = GetWindow(top, GW_HWNDNEXT);
  found.onTop = (GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 && Ours(top);
  // The foreground window and its focus in one question.
  GUITHREADINFO front{};
  front.cbSize = sizeof front;
  if (!GetGUIThreadInfo(0, &front)) front.hwndActive = front.hwndFocus = nullptr;
  found.inFront = Ours(front.hwndActive);
  // Its message box holds the keyboard for it; the lock itself only in the box.
  found.holdsKeyboard = front.hwndActive == hwnd() ? front.hwndFocus == passwordTxt_ : found.inFront;
  const ClipRect clip = ClipRectangle();
  const RECT held{clip.left, clip.top, clip.right, clip.bottom};
  const RECT now = system_.CurrentClip();
  found.clipped = EqualRect(&now, &held) != FALSE;
  // Where the pointer is, only once it moved (the mouse hook sees every
  // move): the question is a trip to the X server, and a pointer that did
  // not move did not leave. A lock without its hook asks every tick.
  if (!mouseHook_.Installed() || mouseHook_.TakeMoved())
    found.pointerInside = PtInRect(&held, system_.PointerPlace()) != FALSE;
  return found;
}

}  // namespace velmora
