/*
 * Wraps the cursor and screen saver calls, and runs a low-level keyboard hook on a thread of its
 * own. HookKeyboard starts that thread and waits until the hook is set or has failed; Unhook,
 * which the destructor also calls, ends the thread's message loop and waits for it to exit. One
 * hook can be held at a time.
 */
#include "platform/pointer_lock_win.h"

namespace velmora {

namespace {

struct HookStart {
  HOOKPROC proc;
  HANDLE ready;
  HHOOK hook = nullptr;
};

DWORD WINAPI HookThread(void* param) {
  auto* start = static_cast<HookStart*>(param);
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the caller may post to it
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, start->proc, GetModuleHandleW(nullptr), 0);
  // Stored before the event is set, because the caller reads it as soon as it wakes.
  start->hook = hook;
  SetEvent(start->ready);  // `start` is the caller's: not touched after this
  if (!hook) return 1;
  // The hook is called from inside this loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  UnhookWindowsHookEx(hook);
  return 0;
}

}  // namespace

Win32PointerLock::~Win32PointerLock() { Unhook(hook_); }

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

HHOOK Win32PointerLock::HookKeyboard(HOOKPROC proc) {
  if (thread_) return nullptr;
  HookStart start{proc, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  if (!start.ready) return nullptr;
  thread_ = CreateThread(nullptr, 0, &HookThread, &start, 0, &threadId_);
  if (thread_) WaitForSingleObject(start.ready, INFINITE);
  CloseHandle(start.ready);
  if (!start.hook && thread_) {
    // A thread whose hook failed returns by itself, so this wait ends; clearing `thread_` lets a
    // later call try again.
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  hook_ = start.hook;
  return hook_;
}

void Win32PointerLock::Unhook(HHOOK hook) {
  // A null, unknown or already removed hook is ignored, so calling twice does no harm.
  if (!hook || hook != hook_ || !thread_) return;
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
  hook_ = nullptr;
}

}  // namespace velmora
