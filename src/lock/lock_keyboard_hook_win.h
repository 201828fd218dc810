#pragma once
// The lock's low-level keyboard hook: keeps from the system the keys the
// KeyFilter says, while the lock is up, and every press meant for a window
// not the lock's, which brings the keyboard back to the lock. A hook
// procedure takes no context, so the hook it serves is reached through one
// process-wide pointer; only one hook is ever in place.
#include <windows.h>

#include "lock/key_filter.h"
#include "lock/lock_hook_target_win.h"
#include "platform/pointer_lock_win.h"

namespace velmora {

class LockKeyboardHook {
 public:
  explicit LockKeyboardHook(PointerLock& system) : system_(system) {}
  ~LockKeyboardHook() { Remove(); }
  LockKeyboardHook(const LockKeyboardHook&) = delete;
  LockKeyboardHook& operator=(const LockKeyboardHook&) = delete;

  // Keys already down go on to the system up to their release. `lock` is
  // the lock window; it is posted `takeBack` to take the keyboard back.
  void Install(HWND lock, UINT takeBack);
  // When it returns, the hook's thread has ended; safe to run twice.
  void Remove();
  bool Installed() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK KeyboardProc(int code, WPARAM wp, LPARAM lp);

  PointerLock& system_;
  HHOOK hook_ = nullptr;
  // Touched by the hook's thread alone while the hook is in place.
  KeyFilter keys_;
  LockHookTarget target_;
};

}  // namespace velmora
