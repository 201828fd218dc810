#include "lock/lock_mouse_hook_win.h"

#include <atomic>

namespace velmora {

namespace {

// The hook in place: set before the hook goes in, cleared after it is out.
std::atomic<LockMouseHook*> g_installed{nullptr};

PointerEvent EventOf(WPARAM wp, DWORD mouseData) {
  using A = PointerAction;
  switch (wp) {
    case WM_LBUTTONDOWN: return {A::Press, ButtonFilter::kLeft};
    case WM_LBUTTONUP: return {A::Release, ButtonFilter::kLeft};
    case WM_RBUTTONDOWN: return {A::Press, ButtonFilter::kRight};
    case WM_RBUTTONUP: return {A::Release, ButtonFilter::kRight};
    case WM_MBUTTONDOWN: return {A::Press, ButtonFilter::kMiddle};
    case WM_MBUTTONUP: return {A::Release, ButtonFilter::kMiddle};
    case WM_XBUTTONDOWN: case WM_XBUTTONUP:
      return {wp == WM_XBUTTONDOWN ? A::Press : A::Release,
              HIWORD(mouseData) == XBUTTON2 ? ButtonFilter::kX2 : ButtonFilter::kX1};
    case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL: return {A::Wheel};
    default: return {A::Move};
  }
}

}  // namespace

void LockMouseHook::Install(HWND lock, UINT takeBack) {
  if (hook_) return;
  static constexpr int kKeys[ButtonFilter::kButtons] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
  std::array<bool, ButtonFilter::kButtons> down{};
  for (std::size_t i = 0; i < down.size(); ++i) down[i] = (GetAsyncKeyState(kKeys[i]) & 0x8000) != 0;
  buttons_.Reset(down);
  moved_ = true;
  handedTo_.fill(LockArea{});
  target_.Set(lock, takeBack);
  g_installed = this;
  hook_ = system_.HookMouse(&LockMouseHook::MouseProc);
}

void LockMouseHook::Remove() {
  if (hook_) system_.Unhook(hook_);
  hook_ = nullptr;
  LockMouseHook* ours = this;
  g_installed.compare_exchange_strong(ours, nullptr);
  target_.Clear();
  areas_.Clear();
}

void LockMouseHook::HandOver(const LockArea& to, UINT msg, int button, POINT screen) {
  static constexpr WPARAM kFlags[ButtonFilter::kButtons] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1,
                                                           MK_XBUTTON2};
  const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_XBUTTONDOWN;
  WPARAM keys = down ? kFlags[button] : 0;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) keys |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) keys |= MK_CONTROL;
  if (msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP)
    keys |= static_cast<WPARAM>(button == ButtonFilter::kX2 ? XBUTTON2 : XBUTTON1) << 16;
  const int x = screen.x - to.clientX, y = screen.y - to.clientY;
  PostMessageW(reinterpret_cast<HWND>(to.window), msg, keys, MAKELPARAM(x, y));
}

// On the hook's own thread. Nothing here asks the window manager where a
// window is: moves, by far the most of what comes, pass at once, and a press
// is placed by the lock's published areas.
LRESULT CALLBACK LockMouseHook::MouseProc(int code, WPARAM wp, LPARAM lp) {
  LockMouseHook* self = g_installed;
  if (code == HC_ACTION && self) {
    const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
    PointerEvent e = EventOf(wp, mouse->mouseData);
    if (e.action == PointerAction::Move) self->moved_.store(true, std::memory_order_relaxed);
    else {
      std::optional<LockArea> at;
      if (e.action == PointerAction::Press) at = self->areas_.At(mouse->pt.x, mouse->pt.y);
      e.overOurs = at.has_value();
      switch (self->buttons_.Decide(e)) {
        case PointerVerdict::Pass:
          break;
        case PointerVerdict::Swallow:
          return 1;
        case PointerVerdict::TakeBack:
          self->target_.TakeBack();
          return 1;
        case PointerVerdict::HandOver: {
          LockArea& handed = self->handedTo_[static_cast<std::size_t>(e.button)];
          if (e.action == PointerAction::Press) {
            handed = at.value_or(LockArea{});
            // A click gives the keyboard to the window clicked, as the system
            // does: also the display's own focus, which Wine can leave on no
            // window at all when the window in front goes away.
            self->target_.TakeBack();
          }
          if (handed.window) HandOver(handed, static_cast<UINT>(wp), e.button, mouse->pt);
          if (e.action == PointerAction::Release) handed = LockArea{};
          return 1;
        }
      }
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace velmora
