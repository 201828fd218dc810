#pragma once
// The screen lock on the bar: its EL icon opens the lock window; while it is
// up the bar neither closes nor runs commands, and the end of the session
// ends both.
#include <functional>

#include "bar/form1_win.h"
#include "lock/zari_vevo_win.h"
#include "platform/pointer_lock_win.h"

namespace velmora {

class ScreenLock {
 public:
  ScreenLock(Form1& bar, Services& services, const LineFiles& files, PointerLock& system, int dpi = 0);
  ~ScreenLock();
  ScreenLock(const ScreenLock&) = delete;
  ScreenLock& operator=(const ScreenLock&) = delete;

  // The bar's EL click: opens the lock, or brings it to the front.
  void Open();
  ZariVevo& LockWindow() { return lock_; }

 private:
  Form1& bar_;
  // One object for every opening: a handler of it may still be on the stack.
  ZariVevo lock_;
  int closedListener_ = 0;
};

}  // namespace velmora
