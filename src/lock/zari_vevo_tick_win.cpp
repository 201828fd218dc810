// The lock's half-second tick: it looks first, and LockMachine says what of
// it to put back. A lock nobody touches is moved by nothing.
#include "lock/zari_vevo_win.h"

namespace velmora {

void ZariVevo::Sec1T_Timer() {
  LockEvent tick{LockInput::Tick};
  if (machine_.State() == LockState::Confined) tick.scene = LookAround();
  Feed(tick);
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
  found.pointerInside = PtInRect(&held, system_.PointerPlace()) != FALSE;
  return found;
}

}  // namespace velmora
