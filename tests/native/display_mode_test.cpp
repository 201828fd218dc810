/*
 * Checks the table of four display modes and the conversions that lead from a width to a mode. A
 * width in twips is rounded to whole pixels at a given DPI, and a mode matches when its own table
 * width rounds to the same pixel count; any other width gives no mode. The double-click target
 * rests on that match, so the tests move from the table to the rounding, the lookup, saved widths
 * and finally the switch between modes. There are 1440 twips to the inch, so a pixel is 15 twips
 * at 96 DPI and 10 at 144.
 */
#include "bar/display_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace velmora {
namespace {

TEST(DisplayModes, RowsInMenuOrderWithTheirWidths) {
  struct Expected {
    DisplayMode mode;
    const char* entry;
    const char* caption;
    int width;
  };
  const Expected expected[] = {
      {DisplayMode::Icon, "mnuIconMode", "アイコンモード(&I)", 390},
      {DisplayMode::Compact, "mnuCompactMode", "コンパクトモード(&M)", 2055},
      {DisplayMode::Normal, "mnuNormalMode", "ノーマルモード(&N)", 3615},
      {DisplayMode::Full, "mnuFullMode", "フルモード(&F)", 6525},
  };
  ASSERT_EQ(kModes.size(), std::size(expected));
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    EXPECT_EQ(kModes[i].mode, expected[i].mode) << i;
    EXPECT_STREQ(kModes[i].entry, expected[i].entry) << i;
    EXPECT_STREQ(kModes[i].caption, expected[i].caption) << i;
    EXPECT_EQ(kModes[i].width, expected[i].width) << i;
    // Compares addresses, not values: RowOf has to return a reference into kModes itself, and a
    // copy of the row would fail here.
    EXPECT_EQ(&RowOf(expected[i].mode), &kModes[i]) << i;
  }
}

struct PixelCase {
  double twips;
  int dpi;
  int pixels;
  friend void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.twips << " twips at " << c.dpi << " DPI";
  }
};

class TwipsToPixelsTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TwipsToPixelsTest, RoundsHalfAwayFromZero) {
  EXPECT_EQ(TwipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, TwipsToPixelsTest,
    ::testing::Values(PixelCase{390, 96, 26}, PixelCase{2055, 96, 137}, PixelCase{3615, 96, 241},
                      PixelCase{6525, 96, 435}, PixelCase{2000, 96, 133},
                      PixelCase{2056, 96, 137}, PixelCase{2062, 96, 137},
                      PixelCase{2063, 96, 138}, PixelCase{112.5, 96, 8},
                      PixelCase{-112.5, 96, -8}, PixelCase{-120, 96, -8},
                      PixelCase{390, 144, 39}, PixelCase{2055, 144, 206},
                      PixelCase{3615, 144, 362}, PixelCase{6525, 144, 653},
                      PixelCase{2055, 120, 171}, PixelCase{6525, 120, 544},
                      PixelCase{390, 192, 52}, PixelCase{1e30, 96, 2147483647},
                      PixelCase{-1e30, 96, -2147483647 - 1}));

TEST(PixelsToTwips, ConvertsBackAtTheSameDpi) {
  EXPECT_DOUBLE_EQ(PixelsToTwips(26, 96), 390);
  EXPECT_DOUBLE_EQ(PixelsToTwips(435, 96), 6525);
  // The way back does not undo the rounding: Compact's 2055 twips become 206 px at 144 DPI, and
  // those come back as 2060.
  EXPECT_DOUBLE_EQ(PixelsToTwips(206, 144), 2060);
  EXPECT_DOUBLE_EQ(PixelsToTwips(1, 120), 12);
  EXPECT_DOUBLE_EQ(PixelsToTwips(-8, 96), -120);
}

struct ModeCase {
  int widthPx;
  int dpi;
  // Empty when no mode has this pixel width at this DPI; there is no nearest match.
  std::optional<DisplayMode> mode;
  friend void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.widthPx << " px at " << c.dpi << " DPI";
  }
};

class ModeForPixelWidthTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeForPixelWidthTest, MatchesRoundedModeWidth) {
  EXPECT_EQ(ModeForPixelWidth(GetParam().widthPx, GetParam().dpi), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Dpi96, ModeForPixelWidthTest,
    ::testing::Values(ModeCase{26, 96, DisplayMode::Icon}, ModeCase{137, 96, DisplayMode::Compact},
                      ModeCase{241, 96, DisplayMode::Normal}, ModeCase{435, 96, DisplayMode::Full},
                      ModeCase{25, 96, std::nullopt}, ModeCase{27, 96, std::nullopt},
                      ModeCase{133, 96, std::nullopt}, ModeCase{436, 96, std::nullopt},
                      ModeCase{0, 96, std::nullopt}));

// At 144 DPI two of the modes fall on a half pixel that must round up as in TwipsToPixels: Compact
// is 205.5 and so 206, Full is 652.5 and so 653. One pixel less, 205 or 652, matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Dpi144, ModeForPixelWidthTest,
    ::testing::Values(ModeCase{39, 144, DisplayMode::Icon},
                      ModeCase{206, 144, DisplayMode::Compact},
                      ModeCase{205, 144, std::nullopt},
                      ModeCase{362, 144, DisplayMode::Normal},
                      ModeCase{653, 144, DisplayMode::Full}, ModeCase{652, 144, std::nullopt},
                      // The 96-DPI widths mean nothing here.
                      ModeCase{137, 144, std::nullopt}, ModeCase{435, 144, std::nullopt}));

// A width read from the window state file becomes whole pixels when it is
// applied; the mode is then found from those pixels.
struct SavedWidthCase {
  double twips;
  int dpi;
  std::optional<DisplayMode> mode;
  friend void PrintTo(const SavedWidthCase& c, std::ostream* os) {
    *os << c.twips << " twips at " << c.dpi << " DPI";
  }
};

class SavedWidthTest : public ::testing::TestWithParam<SavedWidthCase> {};

TEST_P(SavedWidthTest, FindsModeThroughPixels) {
  const SavedWidthCase& c = GetParam();
  EXPECT_EQ(ModeForPixelWidth(TwipsToPixels(c.twips, c.dpi), c.dpi), c.mode);
}

// A saved width need not equal the table width, only round to the same pixels. At 96 DPI 2056
// twips is 137.07 px and still Compact, but 2070 is exactly 138 px and matches no mode. At 144 DPI
// 2060 is 206 px, the same as Compact's 2055.
INSTANTIATE_TEST_SUITE_P(
    Widths, SavedWidthTest,
    ::testing::Values(SavedWidthCase{390, 96, DisplayMode::Icon},
                      SavedWidthCase{2055, 96, DisplayMode::Compact},
                      SavedWidthCase{3615, 96, DisplayMode::Normal},
                      SavedWidthCase{6525, 96, DisplayMode::Full},
                      SavedWidthCase{2000, 96, std::nullopt},
                      SavedWidthCase{2056, 96, DisplayMode::Compact},
                      SavedWidthCase{2070, 96, std::nullopt},
                      SavedWidthCase{2055, 144, DisplayMode::Compact},
                      SavedWidthCase{2060, 144, DisplayMode::Compact},
                      SavedWidthCase{6525, 144, DisplayMode::Full},
                      SavedWidthCase{3615, 120, DisplayMode::Normal},
                      SavedWidthCase{390, 120, DisplayMode::Icon}));

TEST(DoubleClickTarget, IconGoesToFullEverythingElseToIcon) {
  for (int dpi : {96, 120, 144}) {
    for (const ModeRow& row : kModes) {
      const DisplayMode expected =
          row.mode == DisplayMode::Icon ? DisplayMode::Full : DisplayMode::Icon;
      EXPECT_EQ(DoubleClickTarget(TwipsToPixels(row.width, dpi), dpi), expected)
          << row.entry << " at " << dpi << " DPI";
    }
    // 2000 twips is 133, 167 or 200 px at the three DPIs, which is no mode's width, and a window
    // without a mode goes to Icon too.
    EXPECT_EQ(DoubleClickTarget(TwipsToPixels(2000, dpi), dpi), DisplayMode::Icon) << dpi;
  }
  // 26 px is Icon only at 96 DPI; at 144 DPI Icon is 39 px.
  EXPECT_EQ(DoubleClickTarget(26, 96), DisplayMode::Full);
  // Here 26 px matches no row, so the answer is Icon for lack of a mode.
  EXPECT_EQ(DoubleClickTarget(26, 144), DisplayMode::Icon);
  EXPECT_EQ(DoubleClickTarget(39, 144), DisplayMode::Full);
}

}  // namespace
}  // namespace velmora
