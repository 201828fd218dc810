/*
 * Checks that the bar's top, left and width survive being written as text and read back, and that
 * a bar is moved only when it would be hard to reach. Parsing and formatting are first tested on
 * plain line lists, then together through LineFiles on real files in a scratch folder. The
 * placement table hands PlaceOnScreen a bar, the logo rectangle derived from it and a list of
 * monitors, and expects either a new corner or no move.
 */
#include "bar/window_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/line_file.h"
#include "support/iconv_codec.h"
#include "support/posix_file_system.h"
#include "support/scratch_dir.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

// The two formats differ in the decimal mark: under kComma "1,5" is a number and "1.5" is a
// failure.
const NumberFormat kDot{".", "-"};
const NumberFormat kComma{",", "-"};

struct LoadCase {
  const char* name;
  // nullopt stands for a missing file, Lines{} for one that exists but holds no lines.
  std::optional<Lines> lines;
  NumberFormat fmt;
  // Expected state, in the order of the lines in the file.
  float top, left, width;
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class ParseWindowStateTest : public ::testing::TestWithParam<LoadCase> {};

// Lines before the failing one stay applied, and the fields from there on keep their defaults of
// 0, 0 and 6525. So "300", "abc", "2055" gives 300, 0, 6525.
TEST_P(ParseWindowStateTest, AppliesLinesUntilTheFirstFailure) {
  const LoadCase& c = GetParam();
  const WindowState state = ParseWindowState(c.lines, c.fmt);
  // Exact float comparison works here because the fractions used, such as 1.5 and -2.25, have
  // exact binary forms.
  EXPECT_EQ(state.top, c.top);
  EXPECT_EQ(state.left, c.left);
  EXPECT_EQ(state.width, c.width);
}

// The row names become part of the test names, so gtest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseWindowStateTest,
    ::testing::Values(
        LoadCase{"MissingFile", std::nullopt, kDot, 0, 0, 6525},
        LoadCase{"EmptyFile", Lines{}, kDot, 0, 0, 6525},
        LoadCase{"OnlyTop", Lines{"300"}, kDot, 300, 0, 6525},
        LoadCase{"TopAndLeft", Lines{"300", "4500"}, kDot, 300, 4500, 6525},
        // Width is not read once Left has failed, though it is a number.
        LoadCase{"SecondLineNotANumber", Lines{"300", "abc", "2055"}, kDot, 300, 0, 6525},
        LoadCase{"FirstLineEmpty", Lines{"", "4500", "2055"}, kDot, 0, 0, 6525},
        LoadCase{"WidthNotANumber", Lines{"11505", "4500", "wide"}, kDot, 11505, 4500, 6525},
        LoadCase{"NegativeTop", Lines{"-120", "4500", "2055"}, kDot, -120, 4500, 2055},
        LoadCase{"ExtraLinesIgnored", Lines{"11505", "4500", "3615", "junk", "1"}, kDot, 11505,
                 4500, 3615},
        LoadCase{"OddWidthKept", Lines{"0", "0", "2000"}, kDot, 0, 0, 2000},
        LoadCase{"DecimalComma", Lines{"1,5", "-2,25", "3615"}, kComma, 1.5f, -2.25f, 3615},
        LoadCase{"DecimalPointInCommaLocale", Lines{"1.5", "0", "390"}, kComma, 0, 0, 6525},
        LoadCase{"BlanksAround", Lines{" 300 ", "\t4500", "390 "}, kDot, 300, 4500, 390}),
    [](const auto& p) { return std::string(p.param.name); });

// The lines carry no keys, so their order is the format: swapping two would load as a different
// place without any error.
TEST(FormatWindowState, WritesTopLeftWidth) {
  EXPECT_EQ(FormatWindowState({11505, 4500, 2055}, kDot), (Lines{"11505", "4500", "2055"}));
  EXPECT_EQ(FormatWindowState({-120, 0, 6525}, kComma), (Lines{"-120", "0", "6525"}));
  EXPECT_EQ(FormatWindowState({1.5f, -0.25f, 390}, kComma), (Lines{"1,5", "-0,25", "390"}));
}

// gtest builds a new fixture for each test, so each starts with an empty folder. files_ is built
// from the other three members and must stay declared after them; destruction runs in reverse, so
// the folder goes last.
class WindowStateFileTest : public ::testing::Test {
 protected:
  test::ScratchDir dir_;
  test::PosixFileSystem fs_;
  test::IconvCodec codec_{"CP932"};
  LineFiles files_{fs_, codec_, dir_.str()};
};

TEST_F(WindowStateFileTest, SavedPlaceAndModeComeBackOnTheNextStart) {
  const WindowState saved{11505, 4500, 2055};
  // ASSERT rather than EXPECT, since reading back means nothing if the write failed.
  ASSERT_TRUE(files_.Write(kWindowStateFile, FormatWindowState(saved, kDot)));
  // Compares raw bytes, so a reader and writer that share the same mistake cannot hide it. The
  // last line ends in CRLF too.
  EXPECT_EQ(test::FileBytes(dir_.path() / "Load.stg"), "11505\r\n4500\r\n2055\r\n");

  const WindowState loaded = ParseWindowState(files_.Read(kWindowStateFile), kDot);
  EXPECT_EQ(loaded.top, saved.top);
  EXPECT_EQ(loaded.left, saved.left);
  EXPECT_EQ(loaded.width, saved.width);
}

// A bare "\n" must end a line as well as the "\r\n" that Write produces, and the two absent lines
// leave left and width at their defaults.
TEST_F(WindowStateFileTest, HandWrittenShortFileKeepsDefaults) {
  test::PutFileBytes(dir_.path() / "Load.stg", "300\n");
  const WindowState loaded = ParseWindowState(files_.Read(kWindowStateFile), kDot);
  EXPECT_EQ(loaded.top, 300);
  EXPECT_EQ(loaded.left, 0);
  EXPECT_EQ(loaded.width, 6525);
}

// Nothing is written first; the test relies on the fixture's folder being new.
TEST_F(WindowStateFileTest, MissingFileGivesDefaults) {
  const WindowState loaded = ParseWindowState(files_.Read(kWindowStateFile), kDot);
  EXPECT_EQ(loaded.top, 0);
  EXPECT_EQ(loaded.left, 0);
  EXPECT_EQ(loaded.width, 6525);
}

// Monitors with their work areas; the task bar takes 30 or 40 pixels.
const MonitorArea kSingle{{0, 0, 1280, 800}, {0, 0, 1280, 770}};
// Rectangles are left, top, right, bottom, with right and bottom just outside: kMain ends at 1920,
// where kRight begins.
const MonitorArea kMain{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const MonitorArea kRight{{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}};
// The task bar is at the top here, so the work area starts at 230 rather than 200.
const MonitorArea kLeftLower{{-1280, 200, 0, 1224}, {-1280, 230, 0, 1224}};
const MonitorArea kAbove{{0, -1080, 1920, 0}, {0, -1080, 1920, -40}};
// Two monitors as X lays them out for Wine in the end-to-end tests: the
// primary at 0,0 and a smaller second one to its left; no task bar.
const MonitorArea kPrimary{{0, 0, 1280, 800}, {0, 0, 1280, 800}};
const MonitorArea kSecond{{-1024, 0, 0, 768}, {-1024, 0, 0, 768}};

}  // namespace

// Kept outside the unnamed namespace because gtest finds PrintTo by argument-dependent lookup,
// which would not look in there.
void PrintTo(const ScreenPoint& p, std::ostream* os) { *os << p.x << "," << p.y; }

namespace {

struct PlaceCase {
  const char* name;
  std::vector<MonitorArea> monitors;
  ScreenRect bar;
  // The bar's expected new top left corner, or nullopt when it should stay where it is.
  std::optional<ScreenPoint> place;
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

// A full bar at 96 DPI: 6525 x 390 twips.
ScreenRect Bar(int x, int y, int width = 435) { return {x, y, x + width, y + 26}; }
// Its logo: the client area's first 24 x 24 pixels, inside a 1 px border.
ScreenRect LogoOf(const ScreenRect& bar) { return {bar.left + 1, bar.top + 1, bar.left + 25, bar.top + 25}; }

class PlaceOnScreenTest : public ::testing::TestWithParam<PlaceCase> {};

// The logo's middle lies 13 pixels in from the bar's corner. At y -13 it is on row 0 and the bar
// stays; at -14 it is on row -1 and the bar moves. On the right, x 1266 puts it at 1279, still on
// a 1280 wide screen, while 1267 puts it at 1280.
TEST_P(PlaceOnScreenTest, KeepsTheLogoWithinReach) {
  const PlaceCase& c = GetParam();
  // Comparing the optionals checks both whether the bar moves and where to.
  EXPECT_EQ(PlaceOnScreen(c.bar, LogoOf(c.bar), c.monitors), c.place);
}

// A bar that moves lands inside a work area, not just on a monitor: from y 780 it goes to 770 - 26
// = 744. At y 772 it ends at 798, still on the 800 row screen, and stays despite the task bar.
// When it is wider than the work area the left edge wins, which keeps the logo visible. With
// several monitors the shorter move decides: from (-420, 780) the second needs 15 left and 38 up,
// the primary 420 right and 6 up.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlaceOnScreenTest,
    ::testing::Values(
        PlaceCase{"OnTheScreen", {kSingle}, Bar(300, 767), std::nullopt},
        // Top -120 twips: 7 of the logo's 24 rows above the screen.
        PlaceCase{"PartlyAboveStays", {kSingle}, Bar(0, -8), std::nullopt},
        // The logo's middle row is the top row of the screen, then one above it.
        PlaceCase{"HalfTheLogoAboveStays", {kSingle}, Bar(0, -13), std::nullopt},
        PlaceCase{"MoreThanHalfTheLogoAboveComesBack", {kSingle}, Bar(0, -14), ScreenPoint{0, 0}},
        PlaceCase{"PartlyOffTheRightWithTheLogoOnStays", {kSingle}, Bar(1000, 100), std::nullopt},
        PlaceCase{"HalfTheLogoOffTheRightStays", {kSingle}, Bar(1266, 100), std::nullopt},
        PlaceCase{"MoreThanHalfTheLogoOffTheRightComesBack", {kSingle}, Bar(1267, 100), ScreenPoint{1280 - 435, 100}},
        PlaceCase{"LogoOffTheRightComesBack", {kSingle}, Bar(1270, 100), ScreenPoint{1280 - 435, 100}},
        PlaceCase{"WhollyOnTheTaskBarStays", {kSingle}, Bar(0, 772), std::nullopt},
        PlaceCase{"OverTheTaskBarAndOffTheBottomComesBack", {kSingle}, Bar(0, 780), ScreenPoint{0, 770 - 26}},
        // 99999999 twips, as Wine clamps window places to 32767.
        PlaceCase{"FarRight", {kSingle}, Bar(32767, 100), ScreenPoint{1280 - 435, 100}},
        PlaceCase{"FarRightAndBelow", {kSingle}, Bar(32767, 32767), ScreenPoint{1280 - 435, 770 - 26}},
        PlaceCase{"FarLeftAndAbove", {kSingle}, Bar(-32768, -32768), ScreenPoint{0, 0}},
        PlaceCase{"JustPastTheRightEdge", {kSingle}, Bar(1280, 10), ScreenPoint{1280 - 435, 10}},
        PlaceCase{"JustBelowTheBottomEdge", {kSingle}, Bar(40, 800), ScreenPoint{40, 770 - 26}},
        PlaceCase{"WidthKeptWhenWiderThanTheWorkArea", {kSingle}, Bar(5000, 100, 2000), ScreenPoint{0, 100}},
        // The right-hand monitor was unplugged since the place was saved.
        PlaceCase{"MonitorUnplugged", {kMain}, Bar(2500, 300), ScreenPoint{1920 - 435, 300}},
        PlaceCase{"OnTheSecondMonitorStays", {kMain, kRight}, Bar(2500, 300), std::nullopt},
        PlaceCase{"BelowTheSecondMonitorGoesOntoIt", {kMain, kRight}, Bar(2500, 1500), ScreenPoint{2500, 1040 - 26}},
        PlaceCase{"LeftOfEverythingGoesOntoTheLeftMonitor",
                  {kMain, kLeftLower},
                  Bar(-5000, 500),
                  ScreenPoint{-1280, 500}},
        PlaceCase{"InTheGapBesideALowerMonitor", {kMain, kLeftLower}, Bar(-600, 50), ScreenPoint{-600, 230}},
        PlaceCase{"AboveEverythingGoesOntoTheUpperMonitor",
                  {kMain, kAbove},
                  Bar(100, -5000),
                  ScreenPoint{100, -1080}},
        // Left -6300 twips: all but the last 15 pixels on the second monitor.
        PlaceCase{"AcrossTheEdgeWithTheLogoOnTheSecondStays", {kPrimary, kSecond}, Bar(-420, 300), std::nullopt},
        PlaceCase{"AcrossTheEdgeOnceTheSecondIsGone", {kPrimary}, Bar(-420, 300), ScreenPoint{0, 300}},
        PlaceCase{"AcrossTheEdgeTheOtherWayStays", {kPrimary, kSecond}, Bar(-15, 300), std::nullopt},
        PlaceCase{"WhollyOnTheSecondStays", {kPrimary, kSecond}, Bar(-900, 500), std::nullopt},
        PlaceCase{"WhollyOnTheSecondOnceItIsGone", {kPrimary}, Bar(-900, 500), ScreenPoint{0, 500}},
        PlaceCase{"LogoOffTheSecondsLeftEdgeComesOntoIt",
                  {kPrimary, kSecond},
                  Bar(-1040, 300),
                  ScreenPoint{-1024, 300}},
        // Below the shorter second monitor, beside the primary's bottom rows:
        // up and 15 px left, wholly onto the second, is the shorter way.
        PlaceCase{"BelowTheShorterSecondGoesUpOntoIt",
                  {kPrimary, kSecond},
                  Bar(-420, 780),
                  ScreenPoint{-435, 768 - 26}},
        PlaceCase{"TheOrderOfTheMonitorsChangesNothing",
                  {kSecond, kPrimary},
                  Bar(-420, 780),
                  ScreenPoint{-435, 768 - 26}},
        PlaceCase{"NoMonitorLeavesItAlone", {}, Bar(32767, 32767), std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velmora
