// Display modes, always-on-top, the stick setting and the drag starters.
#include "bar_fixture.h"

namespace velmora::testing {
namespace {

// Checks how the bar's real window answers mode commands, double clicks, the always-on-top switch
// and mouse moves. Sizes and styles are read from the window itself and ticks from the bar, so the
// two are compared independently. Stored settings are written before Start, which builds the bar
// the test then works on. Drags are not carried out: the fixture counts the move loops that were
// started.
int WidthPx(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r.right - r.left;
}

const Command kModeEntries[] = {Command::mnuIconMode, Command::mnuCompactMode, Command::mnuNormalMode,
                                Command::mnuFullMode};

// Goes through all four entries, so it fails on a missing tick as well as on a second one.
void ExpectOnlyTicked(Form1& bar, Command ticked) {
  for (Command c : kModeEntries) EXPECT_EQ(bar.Checked(c), c == ticked) << NameOf(c);
}

TEST_F(BarTest, ModeCommandsSetTheWidthAndOneTick) {
  // The lines are top, left and width in twips, 15 to the pixel here: 150 gives 10, 1000 gives
  // 66.7 and so 67, and 6525 gives 435.
  WriteFileBytes(PathOf(L"Load.stg"), "150\r\n1000\r\n6525\r\n");
  Start();
  const std::pair<Command, int> modes[] = {{Command::mnuIconMode, 26},
                                           {Command::mnuCompactMode, 137},
                                           {Command::mnuNormalMode, 241},
                                           {Command::mnuFullMode, 435},
                                           {Command::mnuFullMode, 435}};  // again: nothing changes
  // The commands run one after another on the same bar, so each starts from the mode the previous
  // one left.
  for (const auto& [command, width] : modes) {
    bar->Run(command);
    EXPECT_EQ(WidthPx(bar->hwnd()), width) << NameOf(command);
    ExpectOnlyTicked(*bar, command);
    // The left edge stays put and the height never changes.
    EXPECT_EQ(WindowRect().left, 67);  // 66.7 px
    EXPECT_EQ(WindowRect().top, 10);
    EXPECT_EQ(WindowRect().bottom - WindowRect().top, 26);
  }
}

TEST_F(BarTest, DoubleClickOnLogoSwitchesIconAndFull) {
  Start();
  // Worked out once and reused: the logo lies at the left edge, so the point stays on the bar even
  // at the icon width of 26.
  const POINT logo = Inside(ControlId::Pic1);
  Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, logo);
  EXPECT_EQ(WidthPx(bar->hwnd()), 26);
  ExpectOnlyTicked(*bar, Command::mnuIconMode);
  Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, logo);
  EXPECT_EQ(WidthPx(bar->hwnd()), 435);
  ExpectOnlyTicked(*bar, Command::mnuFullMode);
  bar->Run(Command::mnuNormalMode);
  Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, logo);
  EXPECT_EQ(WidthPx(bar->hwnd()), 26);  // from Normal to Icon, not Full
}

TEST_F(BarTest, DoubleClickElsewhereDoesNotSwitch) {
  Start();
  Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, Inside(ControlId::DateL));
  EXPECT_EQ(WidthPx(bar->hwnd()), 435);
}

TEST_F(BarTest, AlwaysOnTopFlipsTheTopmostStyle) {
  Start();
  // Reads the style from the window, so a tick that flips without the window changing is caught.
  auto topmost = [&] { return (GetWindowLongPtrW(bar->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  EXPECT_TRUE(topmost());
  EXPECT_TRUE(bar->Checked(Command::mnuShowFront));
  bar->Run(Command::mnuShowFront);
  EXPECT_FALSE(topmost());
  EXPECT_FALSE(bar->Checked(Command::mnuShowFront));
  bar->Run(Command::mnuShowFront);
  EXPECT_TRUE(topmost());
  EXPECT_TRUE(bar->Checked(Command::mnuShowFront));
}

TEST_F(BarTest, AlwaysOnTopOffLetsAnotherWindowCoverTheBar) {
  Start();
  bar->Run(Command::mnuShowFront);
  // An ordinary window without the topmost style, which could not cover the bar while the bar is
  // topmost.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 200, 50, nullptr, nullptr,
                               nullptr, nullptr);
  // HWND_TOP raises it only above the other non-topmost windows, so it passes the bar only because
  // the bar has given up the style.
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  auto above = [](HWND a, HWND b) {  // a before b in the z-order
    // Walks the top-level windows from the top down; whichever of the two is met first is the
    // higher one.
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
      if (w == a) return true;
      if (w == b) return false;
    }
    return false;
  };
  EXPECT_TRUE(above(other, bar->hwnd()));
  // Turning the style back on must lift the bar by itself, as the other window is not touched.
  bar->Run(Command::mnuShowFront);
  EXPECT_TRUE(above(bar->hwnd(), other));
  DestroyWindow(other);
}

struct DragCase {
  const char* name;
  bool stick;
  POINT at;  // client pixels
  // Button flags carried by the move message, which is sent without a press before it.
  WPARAM held;
  int moveLoops;
};

class DragStarters : public BarTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragStarters, StartTheMoveLoopOnlyWhereAndWhenAllowed) {
  const DragCase& c = GetParam();
  Start();
  // The setting is on after a fresh start, so one run of the command turns it off. The assertion
  // below makes sure of that before the move.
  if (!c.stick) bar->Run(Command::mnuStick);
  ASSERT_EQ(bar->Checked(Command::mnuStick), c.stick);
  Mouse(WM_MOUSEMOVE, c.held, c.at);
  EXPECT_EQ(windows.moveLoops, c.moveLoops);
}

// The logo starts a move with the left button alone, stuck or not; the date and the bare surface
// do so only when free. Neighbouring points mark the borders: {24, 10} is surface and {25, 10}
// already the separator, while {80, 12} is the date and {80, 5} its background.
INSTANTIATE_TEST_SUITE_P(
    Bar, DragStarters,
    ::testing::Values(DragCase{"LogoStuck", true, {12, 12}, MK_LBUTTON, 1},
                      DragCase{"LogoFree", false, {12, 12}, MK_LBUTTON, 1},
                      DragCase{"LogoRight", true, {12, 12}, MK_RBUTTON, 0},
                      DragCase{"LogoBoth", false, {12, 12}, MK_LBUTTON | MK_RBUTTON, 0},
                      DragCase{"LogoNone", true, {12, 12}, 0, 0},
                      DragCase{"DateStuck", true, {80, 12}, MK_LBUTTON, 0},
                      DragCase{"DateFree", false, {80, 12}, MK_LBUTTON, 1},
                      DragCase{"DateFreeRight", false, {80, 12}, MK_RBUTTON, 0},
                      DragCase{"DateFreeBoth", false, {80, 12}, MK_LBUTTON | MK_RBUTTON, 0},
                      DragCase{"SurfaceStuck", true, {24, 10}, MK_LBUTTON, 0},
                      DragCase{"SurfaceFree", false, {24, 10}, MK_LBUTTON, 1},
                      DragCase{"DateBackgroundFree", false, {80, 5}, MK_LBUTTON, 0},
                      DragCase{"SeparatorFree", false, {25, 10}, MK_LBUTTON, 0},
                      DragCase{"ClipIconFree", false, {176, 12}, MK_LBUTTON, 0},
                      DragCase{"MusicAreaFree", false, {300, 15}, MK_LBUTTON, 0}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(BarTest, StickCommandOnlyFlipsItsTick) {
  Start();
  const RECT before = WindowRect();
  bar->Run(Command::mnuStick);
  EXPECT_FALSE(bar->Checked(Command::mnuStick));
  bar->Run(Command::mnuStick);
  EXPECT_TRUE(bar->Checked(Command::mnuStick));
  const RECT after = WindowRect();
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.right, after.right);
}

TEST_F(BarTest, ModesAt144DpiKeepTheirTicksThroughTheRoundedWidth) {
  // At 144 DPI a pixel is 10 twips, so 2055 gives 205.5 and the window gets 206. Turned back, 206
  // px would be 2060 twips and match no stored width exactly, yet the compact tick has to stay.
  WriteFileBytes(PathOf(L"Load.stg"), "0\r\n0\r\n2055\r\n");
  Start(144);
  EXPECT_EQ(WidthPx(bar->hwnd()), 206);  // 205.5 px
  ExpectOnlyTicked(*bar, Command::mnuCompactMode);
}

}  // namespace
}  // namespace velmora::testing
