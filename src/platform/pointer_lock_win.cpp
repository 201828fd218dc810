#include "platform/pointer_lock_win.h"

namespace velmora {

bool Win32PointerLock::Clip(const RECT* r) { return ClipCursor(r) != FALSE; }

RECT Win32PointerLock::CurrentClip() {
  RECT r{};
  GetClipCursor(&r);
  return r;
}

bool Win32PointerLock::MovePointer(POINT p) { return SetCursorPos(p.x, p.y) != FALSE; }

void Win32PointerLock::SetScreenSaverRunning(bool running) {
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, nullptr, 0);
}

HHOOK Win32PointerLock::HookKeyboard(HOOKPROC proc) {
  return SetWindowsHookExW(WH_KEYBOARD_LL, proc, GetModuleHandleW(nullptr), 0);
}

void Win32PointerLock::Unhook(HHOOK hook) {
  if (hook) UnhookWindowsHookEx(hook);
}

}  // namespace velmora
