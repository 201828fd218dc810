#pragma once
// The system-wide state the screen lock changes while it is up: the pointer
// clip, the pointer's place, the screen-saver-running flag and the low-level
// keyboard and mouse hooks. Behind an interface so a test can watch every call.
#include <windows.h>

namespace velmora {

class PointerLock {
 public:
  virtual ~PointerLock() = default;
  // ClipCursor: the pointer is held inside `r` (screen pixels); nullptr frees it.
  virtual bool Clip(const RECT* r) = 0;
  // GetClipCursor: the whole screen when nothing holds the pointer.
  virtual RECT CurrentClip() = 0;
  virtual POINT PointerPlace() = 0;
  virtual bool MovePointer(POINT p) = 0;
  // SystemParametersInfo SPI_SETSCREENSAVERRUNNING.
  virtual void SetScreenSaverRunning(bool running) = 0;
  // A WH_KEYBOARD_LL hook, run on a thread of its own that does nothing else,
  // so the hook answers at once whatever the caller's thread is doing;
  // nullptr on failure. One at a time.
  virtual HHOOK HookKeyboard(HOOKPROC proc) = 0;
  // The same for WH_MOUSE_LL, on a thread of its own too.
  virtual HHOOK HookMouse(HOOKPROC proc) = 0;
  // Removes either and ends its thread.
  virtual void Unhook(HHOOK hook) = 0;
};

class Win32PointerLock final : public PointerLock {
 public:
  ~Win32PointerLock() override;
  bool Clip(const RECT* r) override;
  RECT CurrentClip() override;
  POINT PointerPlace() override;
  bool MovePointer(POINT p) override;
  void SetScreenSaverRunning(bool running) override;
  HHOOK HookKeyboard(HOOKPROC proc) override;
  HHOOK HookMouse(HOOKPROC proc) override;
  void Unhook(HHOOK hook) override;

 private:
  // A hook and the thread it runs on.
  struct HookThread {
    HANDLE thread = nullptr;
    DWORD threadId = 0;
    HHOOK hook = nullptr;
  };
  static HHOOK Hook(HookThread& slot, int kind, HOOKPROC proc);
  static void End(HookThread& slot);

  HookThread keyboard_, mouse_;
};

}  // namespace velmora
