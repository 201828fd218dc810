#include "lock/lock_keyboard_hook_win.h"

#include <atomic>

namespace velmora {

namespace {

// The hook in place. The hook runs on a thread of its own: set before the
// hook goes in, cleared after it is out.
std::atomic<LockKeyboardHook*> g_installed{nullptr};

// Marks the keys the lock sends itself.
constexpr ULONG_PTR kOwnKeys = 0x56454C4Du;

INPUT KeyInput(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  in.ki.dwExtraInfo = kOwnKeys;
  return in;
}

}  // namespace

void LockKeyboardHook::Install(HWND lock, UINT takeBack) {
  if (hook_) return;
  // A key held down now went to the system: its release must follow it there.
  keys_.Reset([](int vk) { return vk > 0 && (GetAsyncKeyState(vk) & 0x8000) != 0; });
  target_.Set(lock, takeBack);
  g_installed = this;
  hook_ = system_.HookKeyboard(&LockKeyboardHook::KeyboardProc);
}

void LockKeyboardHook::Remove() {
  if (hook_) system_.Unhook(hook_);
  hook_ = nullptr;
  LockKeyboardHook* ours = this;
  g_installed.compare_exchange_strong(ours, nullptr);
  target_.Clear();
}

// On the hook's own thread: it reads only the filter, which nothing else
// touches while the hook is in place, and the target's atomics.
LRESULT CALLBACK LockKeyboardHook::KeyboardProc(int code, WPARAM wp, LPARAM lp) {
  LockKeyboardHook* self = g_installed;
  if (code == HC_ACTION && self) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    KeyEvent e;
    e.vk = static_cast<int>(key->vkCode);
    e.down = wp == WM_KEYDOWN || wp == WM_SYSKEYDOWN;
    // Wine never sets LLKHF_ALTDOWN: the key state says whether Alt is held.
    e.alt = (key->flags & LLKHF_ALTDOWN) != 0 || wp == WM_SYSKEYDOWN || (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    e.ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    e.ours = (key->flags & LLKHF_INJECTED) != 0 && key->dwExtraInfo == kOwnKeys;
    // Where the key goes is the front window's thread: a window not the
    // lock's that took the front (and keeps taking it) must get nothing.
    e.elsewhere = !self->target_.FrontIsOurs();
    switch (self->keys_.Decide(e)) {
      case KeyVerdict::Pass:
        break;
      case KeyVerdict::Swallow:
        return 1;
      case KeyVerdict::TakeBack:
        self->target_.TakeBack();
        return 1;
      case KeyVerdict::ReleaseQuietly: {
        INPUT sent[] = {KeyInput(KeyFilter::kNothing, false), KeyInput(KeyFilter::kNothing, true),
                        KeyInput(static_cast<WORD>(e.vk), true)};
        SendInput(3, sent, sizeof(INPUT));
        return 1;
      }
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace velmora
