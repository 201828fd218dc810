#pragma once
// The system-wide state the screen lock changes while it is up: the pointer
// clip, the pointer's place, the screen-saver-running flag and a low-level
// keyboard hook. Behind an interface so a test can watch every call.
#include <windows.h>

namespace velmora {

class PointerLock {
 public:
  virtual ~PointerLock() = default;
  // ClipCursor: the pointer is held inside `r` (screen pixels); nullptr frees it.
  virtual bool Clip(const RECT* r) = 0;
  // GetClipCursor: the whole screen when nothing holds the pointer.
  virtual RECT CurrentClip() = 0;
  // SetCursorPos.
  virtual bool MovePointer(POINT p) = 0;
  // SystemParametersInfo SPI_SETSCREENSAVERRUNNING.
  virtual void SetScreenSaverRunning(bool running) = 0;
  // A WH_KEYBOARD_LL hook run on the calling thread; nullptr on failure.
  virtual HHOOK HookKeyboard(HOOKPROC proc) = 0;
  virtual void Unhook(HHOOK hook) = 0;
};

class Win32PointerLock final : public PointerLock {
 public:
  bool Clip(const RECT* r) override;
  RECT CurrentClip() override;
  bool MovePointer(POINT p) override;
  void SetScreenSaverRunning(bool running) override;
  HHOOK HookKeyboard(HOOKPROC proc) override;
  void Unhook(HHOOK hook) override;
};

}  // namespace velmora
