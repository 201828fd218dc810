#include "lock/screen_lock_win.h"

namespace velmora {

ScreenLock::ScreenLock(Form1& bar, Services& services, const LineFiles& files, PointerLock& system, int dpi)
    : bar_(bar), lock_(services, files, system, dpi) {
  bar_.SetHandler(Command::ELClick, [this] { Open(); });
  // The exit, the one-shot power commands and any other end of the bar end
  // the program: the lock must not outlive it holding the pointer.
  barClosed_ = std::move(bar_.onClosed);
  bar_.onClosed = [this] {
    lock_.Close();
    if (barClosed_) barClosed_();
  };
}

ScreenLock::~ScreenLock() {
  lock_.Close();
  bar_.SetHandler(Command::ELClick, nullptr);
  bar_.onClosed = std::move(barClosed_);
}

void ScreenLock::Open() { lock_.Open(bar_.hwnd()); }

}  // namespace velmora
