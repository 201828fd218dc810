#include "lock/lock_hook_target_win.h"

namespace velmora {

bool LockHookTarget::Owns(HWND other) const {
  const HWND lock = lock_;
  if (!lock || !other) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(other, &process);
  return process == GetCurrentProcessId() && GetAncestor(other, GA_ROOTOWNER) == lock;
}

void LockHookTarget::TakeBack() const {
  if (const HWND lock = lock_) PostMessageW(lock, takeBack_, 0, 0);
}

}  // namespace velmora
