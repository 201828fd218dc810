#pragma once
// A real bar with the screen lock on it. The pointer clip, the pointer, the
// screen-saver flag and the keyboard and mouse hooks are the real ones (harmless on the
// private virtual display), seen through a recorder.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "lock/screen_lock_win.h"
#include "platform/pointer_lock_win.h"
#include "pump.h"

namespace velmora::testing {

class RecordingPointerLock final : public PointerLock {
 public:
  bool Clip(const RECT* r) override {
    clips.push_back(r ? std::optional<RECT>(*r) : std::nullopt);
    return real.Clip(r);
  }
  RECT CurrentClip() override { return real.CurrentClip(); }
  POINT PointerPlace() override {
    ++pointerAsks;
    return seenPointer.value_or(real.PointerPlace());
  }
  bool MovePointer(POINT p) override {
    moves.push_back(p);
    return real.MovePointer(p);
  }
  void SetScreenSaverRunning(bool running) override {
    flags.push_back(running);
    real.SetScreenSaverRunning(running);
  }
  HHOOK HookKeyboard(HOOKPROC proc) override {
    HHOOK hook = real.HookKeyboard(proc);
    if (hook) ++hooks;
    keyboardHook = hook;
    return hook;
  }
  HHOOK HookMouse(HOOKPROC proc) override {
    HHOOK hook = real.HookMouse(proc);
    if (hook) ++mouseHooks;
    mouseHook = hook;
    return hook;
  }
  void Unhook(HHOOK hook) override {
    if (hook && hook == keyboardHook) --hooks;
    if (hook && hook == mouseHook) --mouseHooks;
    real.Unhook(hook);
  }
  // Clips that hold the pointer (not the releases).
  int Holds() const {
    int n = 0;
    for (const auto& c : clips) n += c.has_value();
    return n;
  }
  // Whatever way the lock went, its last word on the clip is a release:
  // Windows keeps a clip whose window has gone (Wine does not).
  bool EndsWithRelease() const { return !clips.empty() && !clips.back().has_value(); }

  Win32PointerLock real;
  std::vector<std::optional<RECT>> clips;
  std::vector<POINT> moves;
  std::optional<POINT> seenPointer;  // where the lock is told the pointer is, when set
  int pointerAsks = 0;
  std::vector<bool> flags;
  int hooks = 0;       // keyboard hooks in place
  int mouseHooks = 0;
  HHOOK keyboardHook = nullptr, mouseHook = nullptr;
};

// The window services the lock uses: topmost switching is real, the
// screen-saver command is recorded with the window it was sent to.
class LockWindowManager final : public WindowManager {
 public:
  void SetTopmost(HWND hwnd, bool topmost) override { real.SetTopmost(hwnd, topmost); }
  void StartMoveLoop(HWND) override {}
  void SendScreenSaveCommand(HWND hwnd) override { screenSaveTargets.push_back(hwnd); }
  UINT TrackPopup(HMENU, HWND, POINT) override { return 0; }
  std::vector<MonitorArea> Monitors() override { return real.Monitors(); }

  Win32WindowManager real;
  std::vector<HWND> screenSaveTargets;
};

inline void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

inline RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
inline RECT ClipNow() {
  RECT r{};
  GetClipCursor(&r);
  return r;
}
inline bool ScreenSaverRunning() {
  BOOL running = FALSE;
  SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
  return running != FALSE;
}
inline bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
inline std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
inline RECT ClientOnScreen(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The settings file as the dialog writes it, with a clear password.
inline std::string SettingsBytes(const std::string& password, const std::string& message) {
  return password + "\r\n" + message + "\r\n0\r\n0\r\n0\r\n";
}

class LockTest : public BarTest {
 protected:
  void TearDown() override {
    lock.reset();
    BarTest::TearDown();
    // Whatever a failed test left behind must not reach the next one.
    ClipCursor(nullptr);
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, 0, nullptr, 0);
  }

  ZariVevo& StartLock(int dpi = 96) {
    Start(dpi);
    lock = std::make_unique<ScreenLock>(*bar, lockServices, *files, system, dpi);
    return lock->LockWindow();
  }
  void PutSettings(const std::string& bytes) { WriteFileBytes(PathOf(L"Setting"), bytes); }
  // The bar's EL icon, as the user clicks it.
  ZariVevo& ClickBarLock() {
    LeftClick(Inside(ControlId::EL));
    return lock->LockWindow();
  }
  ZariVevo& Window() { return lock->LockWindow(); }
  HWND LockHwnd() { return Window().hwnd(); }

  POINT Centre(LockControl id) {
    const RECT r = Window().ControlRect(id);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickOn(LockControl id) {
    const POINT p = Centre(id);
    SendMessageW(LockHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(LockHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  void MoveTo(POINT p) { SendMessageW(LockHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); }
  void Type(const wchar_t* text) { SetWindowTextW(Window().PasswordTxt(), text); }
  std::wstring Typed() {
    wchar_t buf[256] = {};
    GetWindowTextW(Window().PasswordTxt(), buf, 256);
    return buf;
  }
  bool WaitConfined() {
    return PumpUntil([this] { return Window().State() == LockState::Confined; }, 3000);
  }
  // Until the attempt under way has its answer (bounded).
  bool WaitChecked(DWORD ms = 20000) {
    return PumpUntil([this] { return !Window().Checking(); }, ms);
  }

  LockWindowManager lockWindows;
  Services lockServices{lockWindows, shell, feedback, fs, codec};
  RecordingPointerLock system;
  std::unique_ptr<ScreenLock> lock;
};

}  // namespace velmora::testing
