// F5 and F7 and the screen-saver icon: each press runs its command once.
#include "bar_fixture.h"
#include "launcher/launcher_win.h"

namespace velmora::testing {
namespace {

LPARAM KeyData(bool repeat) { return repeat ? (1 << 30) | 1 : 1; }

TEST_F(BarTest, F5StartsTheScreenSaverOnce) {
  Start();
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F5, KeyData(false));
  SendMessageW(bar->hwnd(), WM_KEYUP, VK_F5, KeyData(false));
  EXPECT_EQ(windows.screenSaves, 1);
  EXPECT_TRUE(shell.calls.empty());
}

TEST_F(BarTest, F7SuspendsOnceEvenWithAltHeld) {
  Start();
  Launcher launcher(*bar, services);  // suspending is the launcher's command
  SendMessageW(bar->hwnd(), WM_SYSKEYDOWN, VK_F7, KeyData(false) | (1 << 29));
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0], ShellMethod::Suspend);
  EXPECT_EQ(windows.screenSaves, 0);
}

TEST_F(BarTest, AHeldKeyRepeatingCountsAsOnePress) {
  Start();
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F5, KeyData(false));
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F5, KeyData(true));
  SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F5, KeyData(true));
  EXPECT_EQ(windows.screenSaves, 1);
}

// Enter, Space, Tab, the arrows, Shift+F10 and the context-menu key work
// the strip (bar_focus_test.cpp); the rest is ignored as ever.
TEST_F(BarTest, OtherKeysDoNothing) {
  Start();
  for (WPARAM key : {WPARAM{VK_F6}, WPARAM{VK_ESCAPE}, WPARAM{'A'}, WPARAM{VK_F8}, WPARAM{VK_UP}, WPARAM{VK_HOME}})
    SendMessageW(bar->hwnd(), WM_KEYDOWN, key, KeyData(false));
  EXPECT_EQ(windows.screenSaves, 0);
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(windows.shownMenus.empty());
}

// Real keyboard input through the system's queue, with Ctrl held: the
// whole path from the key to the command, once.
TEST_F(BarTest, RealCtrlF7AndF5ReachTheActiveBarOnce) {
  Start();
  Launcher launcher(*bar, services);  // suspending is the launcher's command
  SetForegroundWindow(bar->hwnd());
  SetFocus(bar->hwnd());
  auto key = [](WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
  };
  INPUT seq[] = {key(VK_CONTROL, false), key(VK_F7, false), key(VK_F7, true), key(VK_CONTROL, true),
                 key(VK_F5, false), key(VK_F5, true)};
  ASSERT_EQ(SendInput(6, seq, sizeof(INPUT)), 6u);
  const DWORD until = GetTickCount() + 3000;
  MSG msg;
  while (GetTickCount() < until && (shell.calls.empty() || windows.screenSaves == 0)) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
  // Drain what is left, so that a second run of a command would show.
  for (int i = 0; i < 20; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(windows.screenSaves, 1);
}

TEST_F(BarTest, ScreenSaverIconClickSendsTheSameCommand) {
  Start();
  LeftClick(Inside(ControlId::Picture1));
  EXPECT_EQ(windows.screenSaves, 1);
  // A right click is no click.
  RightPress(Inside(ControlId::Picture1));
  EXPECT_EQ(windows.screenSaves, 1);
}

TEST_F(BarTest, AClickNeedsPressAndReleaseOnTheSameControl) {
  Start();
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, Inside(ControlId::Picture1));
  Mouse(WM_LBUTTONUP, 0, Inside(ControlId::EL));
  EXPECT_EQ(windows.screenSaves, 0);
}

}  // namespace
}  // namespace velmora::testing
