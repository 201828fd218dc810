#include "platform/pointer_lock_win.h"

#include <initializer_list>

namespace velmora {

namespace {

struct HookStart {
  int kind;
  HOOKPROC proc;
  HANDLE ready;
  HHOOK hook = nullptr;
};

DWORD WINAPI RunHook(void* param) {
  auto* start = static_cast<HookStart*>(param);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the caller may post to it
  HHOOK hook = SetWindowsHookExW(start->kind, start->proc, GetModuleHandleW(nullptr), 0);
  start->hook = hook;
  SetEvent(start->ready);  // `start` is the caller's: not touched after this
  if (!hook) return 1;
  // The hook is called from inside this loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  UnhookWindowsHookEx(hook);
  return 0;
}

}  // namespace

Win32PointerLock::~Win32PointerLock() {
  End(keyboard_);
  End(mouse_);
}

bool Win32PointerLock::Clip(const RECT* r) { return ClipCursor(r) != FALSE; }

RECT Win32PointerLock::CurrentClip() {
  RECT r{};
  GetClipCursor(&r);
  return r;
}

POINT Win32PointerLock::PointerPlace() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

bool Win32PointerLock::MovePointer(POINT p) { return SetCursorPos(p.x, p.y) != FALSE; }

void Win32PointerLock::SetScreenSaverRunning(bool running) {
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, nullptr, 0);
}

HHOOK Win32PointerLock::HookKeyboard(HOOKPROC proc) { return Hook(keyboard_, WH_KEYBOARD_LL, proc); }

HHOOK Win32PointerLock::HookMouse(HOOKPROC proc) { return Hook(mouse_, WH_MOUSE_LL, proc); }

HHOOK Win32PointerLock::Hook(HookThread& slot, int kind, HOOKPROC proc) {
  if (slot.thread) return nullptr;
  HookStart start{kind, proc, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  if (!start.ready) return nullptr;
  slot.thread = CreateThread(nullptr, 0, &RunHook, &start, 0, &slot.threadId);
  if (slot.thread) WaitForSingleObject(start.ready, INFINITE);
  CloseHandle(start.ready);
  if (!start.hook && slot.thread) {
    WaitForSingleObject(slot.thread, INFINITE);
    CloseHandle(slot.thread);
    slot.thread = nullptr;
  }
  slot.hook = start.hook;
  return slot.hook;
}

void Win32PointerLock::Unhook(HHOOK hook) {
  if (!hook) return;
  for (HookThread* slot : {&keyboard_, &mouse_})
    if (slot->hook == hook) End(*slot);
}

void Win32PointerLock::End(HookThread& slot) {
  if (!slot.thread) return;
  PostThreadMessageW(slot.threadId, WM_QUIT, 0, 0);
  WaitForSingleObject(slot.thread, INFINITE);
  CloseHandle(slot.thread);
  slot = HookThread{};
}

}  // namespace velmora
