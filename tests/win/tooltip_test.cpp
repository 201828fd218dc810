// A tool tip that is showing follows its text: the music icon's tip shows the
// new title within a second while the pointer rests on the icon.
#include "music_fixture.h"

#include <commctrl.h>

#include "bar/clock_tick_win.h"

namespace velmora::testing {
namespace {

BOOL CALLBACK FindShownTip(HWND hwnd, LPARAM out) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(hwnd)) {
    *reinterpret_cast<HWND*>(out) = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND ShownTip() {
  HWND tip = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindShownTip, reinterpret_cast<LPARAM>(&tip));
  return tip;
}

int WidthOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r.right - r.left;
}

// Runs the thread's messages, the real timers included, until `done` or `limitMs`.
template <class Done>
bool PumpUntil(Done done, DWORD limitMs) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      Sleep(5);
    }
  }
  return true;
}

BOOL CALLBACK CountTips(HWND hwnd, LPARAM count) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int TipWindows() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountTips, reinterpret_cast<LPARAM>(&n));
  return n;
}

// The common controls cost over a megabyte under Wine: the bar's tips, the
// one thing at start-up that needs them, wait for the pointer to come by.
TEST_F(BarTest, TheToolTipsComeWithThePointersFirstMove) {
  const int before = TipWindows();
  Start();
  EXPECT_EQ(TipWindows(), before) << "a tool tip window at start-up";
  Mouse(WM_MOUSEMOVE, 0, Inside(ControlId::EL));
  EXPECT_EQ(TipWindows(), before + 1);
  Mouse(WM_MOUSEMOVE, 0, Inside(ControlId::BGML));
  EXPECT_EQ(TipWindows(), before + 1) << "one window for all the bar's tips";
}

TEST_F(MusicTest, TheShowingMusicTipFollowsANewTitleWithinASecond) {
  StartMusic();
  ClockTick tick(*bar, MP1, [this] { music->UpdatePositionBar(); });
  tick.SecT_Timer();  // "BGM OFF" from the first tick
  // The pointer comes to rest on the music icon and the tip shows.
  POINT at = Inside(ControlId::BGML);
  Mouse(WM_MOUSEMOVE, 0, at);
  ClientToScreen(bar->hwnd(), &at);
  SetCursorPos(at.x, at.y);
  Mouse(WM_MOUSEMOVE, 0, Inside(ControlId::BGML));
  ASSERT_TRUE(PumpUntil([] { return ShownTip() != nullptr; }, 3000));
  const HWND tip = ShownTip();
  const int offWidth = WidthOf(tip);
  // A track with a long title starts; the pointer does not move.
  const std::string song = Song(L"long.mp3", {"x", ""});
  Playlist& list = OpenListOf({{"とても長い曲名のテスト - 歌手の名前とその仲間たち", song}});
  SetCursorPos(at.x, at.y);  // the new window took nothing from under the pointer
  DoubleClickEntry(list, 0);
  const bool grew = PumpUntil([&] { return IsWindowVisible(tip) && WidthOf(tip) > offWidth * 2; }, 1300);
  EXPECT_TRUE(grew) << "tip " << offWidth << " px wide, now " << WidthOf(tip) << " px, shown "
                    << IsWindowVisible(tip);
  EXPECT_EQ(bar->Tooltip(ControlId::BGML), "とても長い曲名のテスト - 歌手の名前とその仲間たち");
}

}  // namespace
}  // namespace velmora::testing
