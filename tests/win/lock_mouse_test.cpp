// The lock's mouse hook with real button presses: where a press goes is
// decided from where the lock's own windows stand, not from what the window
// manager names under the pointer.
#include <windows.h>

#include "lock_fixture.h"

namespace velmora::testing {
namespace {

// A topmost window of this process that is not the lock's own, over `r`
// without taking the front; counts the buttons that reach it.
class Cover {
 public:
  explicit Cover(const RECT& r) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Cover::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VelmoraTestCover";
    RegisterClassW(&wc);
    hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"", WS_POPUP,
                           r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOWNA);
    buttons = 0;
  }
  ~Cover() { DestroyWindow(hwnd); }
  HWND hwnd = nullptr;
  static inline int buttons = 0;

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) ++buttons;
    return DefWindowProcW(h, msg, wp, lp);
  }
};

void LeftClickOnScreen(POINT at) {
  SetCursorPos(at.x, at.y);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, in, sizeof(INPUT));
}

// Asking the window manager which window is under a press can answer later
// than the system waits for a hook when it is busy, and the press then
// passes to whatever window is there. The hook goes by the lock's own
// areas: a press inside the lock reaches the lock whatever the window
// manager would name there, and the window over it gets nothing.
TEST_F(LockTest, APressOnTheLockReachesItWhateverWindowTheSystemNamesThere) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  Type(L"abc");
  RECT outer{};
  GetWindowRect(z.hwnd(), &outer);
  Cover cover(outer);
  POINT keyhole = Centre(LockControl::EL);
  ClientToScreen(z.hwnd(), &keyhole);
  // No tick runs before the hook has decided: they share this thread.
  ASSERT_EQ(WindowFromPoint(keyhole), cover.hwnd) << "the case needs another window over the keyhole";
  LeftClickOnScreen(keyhole);
  EXPECT_TRUE(PumpUntil([&] { return !z.IsOpen(); }, 5000)) << "the keyhole's click never reached the lock";
  EXPECT_EQ(Cover::buttons, 0);
}

// A press outside every window of the lock's reaches no one, and its
// release neither.
TEST_F(LockTest, APressBesideTheLockReachesNoOneAndTheLockStays) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  Type(L"abc");
  RECT outer{};
  GetWindowRect(z.hwnd(), &outer);
  const RECT beside{outer.left, outer.bottom + 20, outer.right, outer.bottom + 80};
  Cover cover(beside);
  ClipCursor(nullptr);  // another program freed the pointer
  const POINT there{(beside.left + beside.right) / 2, (beside.top + beside.bottom) / 2};
  ASSERT_EQ(WindowFromPoint(there), cover.hwnd);
  LeftClickOnScreen(there);
  PumpFor(300);
  EXPECT_EQ(Cover::buttons, 0);
  EXPECT_TRUE(z.IsOpen());
  EXPECT_FALSE(z.Checking());
}

// Under Wine a release read by another program can reach the hook before
// its press, which is still on its way from the lock's own window: a
// release the hook never saw pressed, with another program's window under
// the pointer, reaches no one either.
TEST_F(LockTest, AReleaseWithoutItsPressReachesNoOne) {
  PutSettings(SettingsBytes("abc", "m"));
  StartLock();
  ZariVevo& z = ClickBarLock();
  ASSERT_TRUE(WaitConfined());
  RECT outer{};
  GetWindowRect(z.hwnd(), &outer);
  Cover cover(outer);
  POINT middle{(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
  ASSERT_EQ(WindowFromPoint(middle), cover.hwnd);
  SetCursorPos(middle.x, middle.y);
  for (DWORD up : {MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_MIDDLEUP}) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = up;
    SendInput(1, &in, sizeof(INPUT));
  }
  PumpFor(300);
  EXPECT_EQ(Cover::buttons, 0);
  EXPECT_TRUE(z.IsOpen());
}

}  // namespace
}  // namespace velmora::testing
