// Rules of the bar that nothing else on screen would show: the second music
// icon, the screen-saver message as the bar's window receives it, the tick's interval.
#include <vector>

#include "music_fixture.h"

namespace velmora::testing {
namespace {

// BGML2 lies under BGML and shows while BGML is hidden: a click on either opens the playlist.
class MusicIconClick : public MusicTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MusicIconClick, OpensThePlaylistWhicheverPictureShows) {
  StartMusic();
  const bool blackNoteShown = GetParam();
  bar->SetControlVisible(ControlId::BGML, blackNoteShown);
  LeftClick(Inside(blackNoteShown ? ControlId::BGML : ControlId::BGML2));
  ASSERT_NE(music->PlaylistWindow(), nullptr);
  EXPECT_TRUE(music->PlaylistWindow()->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Bar, MusicIconClick, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BGML" : "BGML2");
                         });

// What reaches the bar's window procedure, and what its default handling is
// about to carry out. The system command is stopped there: no screen saver starts.
struct Seen {
  HWND bar = nullptr;
  std::vector<WPARAM> arrived, carriedOut;
  std::vector<LPARAM> arrivedLong;
};
Seen* g_seen = nullptr;

LRESULT CALLBACK OnCallWndProc(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && g_seen && m->hwnd == g_seen->bar && m->message == WM_SYSCOMMAND)
  {
    g_seen->arrived.push_back(m->wParam);
    g_seen->arrivedLong.push_back(m->lParam);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK OnCbt(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_SYSCOMMAND && g_seen) {
    g_seen->carriedOut.push_back(wp);
    return 1;  // not carried out
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// The three ways the bar runs the screen-saver command.
enum class Trigger { F5, Icon, MenuEntry };

std::string TriggerName(Trigger trigger) {
  switch (trigger) {
    case Trigger::F5: return "F5";
    case Trigger::Icon: return "Icon";
    case Trigger::MenuEntry: return "MenuEntry";
  }
  return "?";
}

class ScreenSaverMessage : public BarTest, public ::testing::WithParamInterface<Trigger> {
 protected:
  void Pull(Trigger trigger) {
    switch (trigger) {
      case Trigger::F5: SendMessageW(bar->hwnd(), WM_KEYDOWN, VK_F5, 1); break;
      case Trigger::Icon: LeftClick(Inside(ControlId::Picture1)); break;
      case Trigger::MenuEntry:
        // Chosen in the launcher menu.
        windows.nextChoice = Form1::MenuId(Command::mnuScreanSaver);
        RightPress(Inside(ControlId::DateL));
        break;
    }
  }
};

TEST_P(ScreenSaverMessage, ReachesTheBarAsScreenSaveAndIsPassedOn) {
  Start();
  windows.realScreenSave = true;
  Seen seen;
  seen.bar = bar->hwnd();
  g_seen = &seen;
  HHOOK wndProc = SetWindowsHookExW(WH_CALLWNDPROC, &OnCallWndProc, nullptr, GetCurrentThreadId());
  HHOOK cbt = SetWindowsHookExW(WH_CBT, &OnCbt, nullptr, GetCurrentThreadId());
  Pull(GetParam());
  UnhookWindowsHookEx(cbt);
  UnhookWindowsHookEx(wndProc);
  g_seen = nullptr;
  EXPECT_EQ(windows.screenSaves, 1);
  ASSERT_EQ(seen.arrived.size(), 1u);
  EXPECT_EQ(LOWORD(seen.arrived[0]), 0xF140);
  EXPECT_EQ(seen.arrivedLong[0], 0);
  ASSERT_EQ(seen.carriedOut.size(), 1u);
  EXPECT_EQ(seen.carriedOut[0] & 0xFFF0, WPARAM{SC_SCREENSAVE});
}

INSTANTIATE_TEST_SUITE_P(Bar, ScreenSaverMessage, ::testing::Values(Trigger::F5, Trigger::Icon, Trigger::MenuEntry),
                         [](const ::testing::TestParamInfo<Trigger>& info) { return TriggerName(info.param); });

TEST_F(BarTest, TheClockTicksOnceASecondFromTheBarsCreation) {
  const DWORD created = GetTickCount();
  Start();
  std::vector<DWORD> ticks;
  bar->onTick = [&] { ticks.push_back(GetTickCount()); };
  MSG msg;
  while (ticks.size() < 2 && GetTickCount() - created < 5000) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    else Sleep(5);
  }
  ASSERT_EQ(ticks.size(), 2u);
  // Wide enough for a busy machine, narrow enough to tell 1 s from 0.5 s or 2 s.
  EXPECT_GE(ticks[0] - created, 900u);
  EXPECT_LT(ticks[0] - created, 1600u);
  EXPECT_GE(ticks[1] - ticks[0], 900u);
  EXPECT_LT(ticks[1] - ticks[0], 1600u);
}

}  // namespace
}  // namespace velmora::testing
