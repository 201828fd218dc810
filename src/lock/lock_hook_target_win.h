#pragma once
// What the lock's low-level hooks know of the lock window: which windows
// are its own, and how to ask it to take the keyboard back. The hooks run on
// threads of their own and ask at every key and click, so the window is read
// atomically and every question is a quick one that waits on no window's
// thread (a hook that answers late is dropped by the system).
#include <windows.h>

#include <atomic>

namespace velmora {

class LockHookTarget {
 public:
  // `takeBack`: the message the lock window takes the keyboard back on.
  void Set(HWND lock, UINT takeBack) {
    takeBack_ = takeBack;
    lock_ = lock;
  }
  void Clear() { lock_ = nullptr; }

  // The lock window or one of the lock's own (its box, tool tips, message
  // boxes); never another program's window, whatever it says its owner is.
  bool Owns(HWND other) const;
  bool FrontIsOurs() const { return Owns(GetForegroundWindow()); }
  // Posted: the lock's own thread brings it to the front.
  void TakeBack() const;

 private:
  std::atomic<HWND> lock_{nullptr};
  std::atomic<UINT> takeBack_{0};
};

}  // namespace velmora
