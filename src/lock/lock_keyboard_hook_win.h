#pragma once
// The lock's low-level keyboard hook: keeps from the system the keys the
// KeyFilter says, while the lock is up. A hook procedure takes no context,
// so the filter it asks is reached through one process-wide pointer; only
// one hook is ever in place.
#include <windows.h>

#include "lock/key_filter.h"
#include "platform/pointer_lock_win.h"

namespace velmora {

class LockKeyboardHook {
 public:
  explicit LockKeyboardHook(PointerLock& system) : system_(system) {}
  ~LockKeyboardHook() { Remove(); }
  LockKeyboardHook(const LockKeyboardHook&) = delete;
  LockKeyboardHook& operator=(const LockKeyboardHook&) = delete;

  // Keys already down go on to the system up to their release.
  void Install();
  // When it returns, the hook's thread has ended; safe to run twice.
  void Remove();
  bool Installed() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);

  PointerLock& system_;
  HHOOK hook_ = nullptr;
  KeyFilter keys_;
};

}  // namespace velmora
