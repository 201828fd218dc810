// The bar's music area: transport, seek bar and the one-second tick.
#include "bar/clock_tick_win.h"
#include "music_fixture.h"

namespace velmora::testing {
namespace {

// Drives the bar with commands, mouse messages and clock ticks, then reads the outcome from the
// call log of the scripted player MP1 and from widths, captions and tooltips on the bar. A test
// begins with StartMusic for a bar with no song, or with PlaySong, which calls StartMusic itself
// and leaves a song playing. PlaySong empties the log last, so what a test finds there comes from
// its own steps. Widths and track offsets are in twips, 15 to a pixel, and the seek track is 2655
// wide, or 177 pixels.
class BarMusicTest : public MusicTest {
 protected:
  void PlaySong(double duration = 100) {
    StartMusic();
    const std::string a = Song(L"a.mp3", {"Song", "Singer", duration});
    Playlist& list = OpenList();
    list.Append({"Song-Singer", a});
    DoubleClickEntry(list, 0);
    MP1.log.clear();
  }
  // A client point on the seek track, `twips` from its left edge.
  POINT OnTrack(int twips) {
    // The division drops part pixels, so offsets should be multiples of 15 to land exactly: 1320
    // gives pixel 88.
    const PixelRect r = bar->ControlRect(ControlId::LengthB);
    return {r.left + twips / 15, r.top};
  }
};

TEST_F(BarMusicTest, TransportDoesNothingBeforeAFileIsOpen) {
  StartMusic();
  for (Command c : {Command::mnuPlay, Command::mnuPause, Command::mnuStop}) bar->Run(c);
  EXPECT_TRUE(MP1.log.empty());
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "VELMORA  -  BGM-Empty...");
}

TEST_F(BarMusicTest, StopRewindsAndSetsTheFillTo15Twips) {
  PlaySong();
  // A width no stop would leave behind, so the 15 below can only come from the stop.
  bar->SetControlWidth(ControlId::LengthF, 1000);
  bar->Run(Command::mnuPause);
  bar->Run(Command::mnuStop);
  EXPECT_EQ(MP1.log, (std::vector<std::string>{"pause", "stop", "position 0.000000"}));
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 15);
  EXPECT_EQ(bar->Caption(ControlId::MusicL), "Song-Singer");
}

TEST_F(BarMusicTest, DraggingOnTheSeekBarPausesAtThePlace) {
  PlaySong(200);
  // (The track's first pixel column lies under the music frame's left edge.)
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, OnTrack(150));
  EXPECT_TRUE(bar->MV);
  EXPECT_TRUE(MP1.log.empty());  // a press alone does not seek
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, OnTrack(1320));  // 88 px
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 1320);
  ASSERT_EQ(MP1.log.size(), 2u);
  EXPECT_EQ(MP1.log[0], "pause");
  // The position is the duration times the share of the track: 200 * 1320 / 2655 is about 99.435
  // seconds.
  EXPECT_NEAR(MP1.CurrentPosition(), 200.0 * 1320 / 2655, 1e-4);
  // Beyond the right end: ignored, not clamped (the press still routes moves to the track).
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, OnTrack(2655 + 15));
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 1320);
  // The right end itself still counts: 2655 gives the full 200 seconds, while one pixel more was
  // ignored.
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, OnTrack(2655));
  EXPECT_NEAR(MP1.CurrentPosition(), 200.0, 1e-9);
  Mouse(WM_LBUTTONUP, 0, OnTrack(2655));
  EXPECT_FALSE(bar->MV);
  // The drag filled the log, so it is emptied to show that the next move adds nothing.
  MP1.log.clear();
  Mouse(WM_MOUSEMOVE, MK_LBUTTON, OnTrack(300));  // button held, but no press on the track
  EXPECT_TRUE(MP1.log.empty());
  EXPECT_EQ(MP1.PlayState(), 1);  // stays paused after the drag
}

TEST_F(BarMusicTest, RightPressOnTheSeekBarOpensThePlayerMenuThenArmsTheDrag) {
  PlaySong();
  Mouse(WM_RBUTTONDOWN, MK_RBUTTON, OnTrack(600));
  ASSERT_EQ(windows.shownMenus.size(), 1u);
  EXPECT_EQ(windows.shownMenus[0], bar->MenuOf(kPopupPlayer));
  EXPECT_TRUE(bar->MV);
  Mouse(WM_MOUSEMOVE, MK_RBUTTON, OnTrack(900));  // not the left button: no seek
  EXPECT_TRUE(MP1.log.empty());
}

TEST_F(BarMusicTest, PlayerMenuEntriesDriveThePlayer) {
  PlaySong();
  // Set before the press, because the menu opens and takes its choice while the press is handled.
  windows.nextChoice = Form1::MenuId(Command::mnuPause);
  RightPress(Inside(ControlId::DummuLabel1));
  EXPECT_EQ(MP1.PlayState(), 1);
  windows.nextChoice = Form1::MenuId(Command::mnuPlay);
  RightPress(Inside(ControlId::DummuLabel1));
  EXPECT_EQ(MP1.PlayState(), 2);
}

TEST_F(BarMusicTest, TheFillFollowsThePositionRoundedDown) {
  PlaySong(300);
  MP1.SetCurrentPosition(100);
  music->UpdatePositionBar();
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 885);  // 2655 / 3
  MP1.SetCurrentPosition(0);
  music->UpdatePositionBar();
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 0);
}

TEST_F(BarMusicTest, FiveTicksWhilePlayingBlinkTheIconAndShowTheTitle) {
  PlaySong();
  const WeekdayNames jp = ClockTick::UserWeekdayNames();
  // The fixed date makes the caption predictable, and the callback lets the tick move the fill.
  ClockTick tick(*bar, MP1, [this] { music->UpdatePositionBar(); }, [] { return CivilDate{2001, 9, 28}; });
  // Creating the tick leaves the caption alone; the date appears with the first tick.
  EXPECT_EQ(bar->Caption(ControlId::DateL), "VELMORA");
  MP1.SetCurrentPosition(50);
  int changes = 0;
  bool visible = bar->ControlVisible(ControlId::BGML);
  for (int i = 0; i < 5; ++i) {
    tick.SecT_Timer();
    if (bar->ControlVisible(ControlId::BGML) != visible) ++changes;
    visible = bar->ControlVisible(ControlId::BGML);
    EXPECT_EQ(bar->Tooltip(ControlId::BGML), "Song-Singer");
    EXPECT_EQ(bar->Tooltip(ControlId::BGML2), "Song-Singer");
  }
  EXPECT_EQ(changes, 5);
  EXPECT_FALSE(visible);  // hidden after an odd number of ticks
  // Half of 2655 is 1327.5, and the fraction is dropped.
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 1327);
  EXPECT_EQ(bar->Caption(ControlId::DateL), "9月28日" + jp[4]);
  // The names count from Monday at index 0, so Friday is 4.
  EXPECT_EQ(jp[4], "金曜日");
  // Paused: the icon shows again, "BGM OFF", and the fill stays.
  bar->Run(Command::mnuPause);
  // If the fill still followed the position, 90 of 100 seconds would make it 2389.
  MP1.SetCurrentPosition(90);
  tick.SecT_Timer();
  EXPECT_TRUE(bar->ControlVisible(ControlId::BGML));
  EXPECT_EQ(bar->Tooltip(ControlId::BGML), "BGM OFF");
  EXPECT_EQ(bar->Tooltip(ControlId::BGML2), "BGM OFF");
  EXPECT_EQ(bar->Control(ControlId::LengthF).width, 1327);
}

TEST_F(BarMusicTest, TheDateTurnsOverAtMidnight) {
  StartMusic();
  CivilDate today{2025, 12, 31};
  // The date is captured by reference, so assigning to today is enough to change what the next
  // tick reads.
  ClockTick tick(*bar, MP1, {}, [&] { return today; });
  tick.SecT_Timer();
  EXPECT_EQ(bar->Caption(ControlId::DateL), "12月31日水曜日");
  today = {2026, 1, 1};
  tick.SecT_Timer();
  EXPECT_EQ(bar->Caption(ControlId::DateL), "1月1日木曜日");
}

TEST_F(BarMusicTest, TheTimerRunsTheTickOnTheBarsThread) {
  StartMusic();
  ClockTick tick(*bar, MP1, {});
  const DWORD until = GetTickCount() + 3000;
  MSG msg;
  // The first tick replaces the starting caption, which ends the loop. Peeking does not block, so
  // the three-second limit is still checked when no message comes.
  while (bar->Caption(ControlId::DateL) == "VELMORA" && GetTickCount() < until) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    else Sleep(10);
  }
  const CivilDate d = ClockTick::SystemToday();
  EXPECT_EQ(bar->Caption(ControlId::DateL), DateText(d, ClockTick::UserWeekdayNames()));
}

}  // namespace
}  // namespace velmora::testing
