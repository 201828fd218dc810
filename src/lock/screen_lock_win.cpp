#include "lock/screen_lock_win.h"

namespace velmora {

ScreenLock::ScreenLock(Form1& bar, Services& services, const LineFiles& files, PointerLock& system, int dpi)
    : bar_(bar), lock_(services, files, system, dpi) {
  bar_.SetHandler(Command::ELClick, [this] { Open(); });
  // While the lock is up the bar refuses to close and runs nothing else.
  bar_.locked = [this] { return lock_.State() != LockState::Closed; };
  // The end of the session is the one way the program ends while locked.
  lock_.onSessionEnd = [this] {
    if (bar_.IsOpen()) DestroyWindow(bar_.hwnd());
  };
  // Whatever still ends the bar (its destruction, the end of the thread)
  // ends the program: the lock must not outlive it holding the pointer.
  closedListener_ = bar_.AddClosedListener([this] { lock_.Close(); });
}

ScreenLock::~ScreenLock() {
  lock_.Close();
  lock_.onSessionEnd = nullptr;
  bar_.locked = nullptr;
  bar_.SetHandler(Command::ELClick, nullptr);
  bar_.RemoveClosedListener(closedListener_);
}

void ScreenLock::Open() { lock_.Open(bar_.hwnd()); }

}  // namespace velmora
