#pragma once
// The lock's low-level mouse hook: while the lock is up, no button or wheel
// reaches the system (the ButtonFilter's rule), so another program's window
// put over the lock gets no click; a press there brings the keyboard back to
// the lock, and one over the lock is posted to the lock's window under the
// pointer, its release after it. Moves pass. Like the keyboard hook, it runs
// on a thread of its own and is reached through one process-wide pointer;
// only one is ever in place. Which window of the lock's is under a press it
// reads from the areas the lock publishes, never from the window manager.
#include <array>
#include <atomic>

#include <windows.h>

#include "lock/button_filter.h"
#include "lock/lock_areas.h"
#include "lock/lock_hook_target_win.h"
#include "platform/pointer_lock_win.h"

namespace velmora {

class LockMouseHook {
 public:
  explicit LockMouseHook(PointerLock& system) : system_(system) {}
  ~LockMouseHook() { Remove(); }
  LockMouseHook(const LockMouseHook&) = delete;
  LockMouseHook& operator=(const LockMouseHook&) = delete;

  // `lock` is the lock window; it is posted `takeBack` to take the keyboard back.
  void Install(HWND lock, UINT takeBack);
  // When it returns, the hook's thread has ended; safe to run twice.
  void Remove();
  bool Installed() const { return hook_ != nullptr; }
  // Where the lock's own windows stand: the lock's thread keeps them current.
  LockAreas& Areas() { return areas_; }
  // Whether the pointer moved since the last call (or the hook went in).
  bool TakeMoved() const { return moved_.exchange(false, std::memory_order_relaxed); }

 private:
  static LRESULT CALLBACK MouseProc(int code, WPARAM wp, LPARAM lp);
  // Posts the button message `msg` to the area's window as the system would
  // have sent it.
  static void HandOver(const LockArea& to, UINT msg, int button, POINT screen);

  PointerLock& system_;
  HHOOK hook_ = nullptr;
  // Touched by the hook's thread alone while the hook is in place.
  ButtonFilter buttons_;
  std::array<LockArea, ButtonFilter::kButtons> handedTo_{};  // where each press went
  LockHookTarget target_;
  LockAreas areas_;
  mutable std::atomic<bool> moved_{true};
};

}  // namespace velmora
