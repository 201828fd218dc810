#include "music/seek_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace velmora {
namespace {

constexpr float kTrack = 2655.0f;  // the back's width in the layout
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Seeking ------------------------------------------------------------

struct SeekCase {
  const char* name;
  float x;
  float width;
  int buttons;
  bool fileOpen;
  bool dragging;
  double duration;
  // nullopt: the move changes neither the fill nor the position.
  std::optional<double> position;
  friend void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }
};

class SeekAtTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SeekAtTest, SeeksOnlyForALeftDragInsideTheTrack) {
  const SeekCase& c = GetParam();
  const std::optional<SeekTarget> got =
      SeekAt(c.x, c.width, c.buttons, c.fileOpen, c.dragging, c.duration);
  ASSERT_EQ(got.has_value(), c.position.has_value());
  if (!got) return;
  EXPECT_EQ(got->fillWidth, c.x);  // the fill goes exactly to the pointer
  EXPECT_DOUBLE_EQ(got->position, *c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SeekAtTest,
    ::testing::Values(
        SeekCase{"LeftEdgeSeeksToStart", 0.0f, kTrack, kLeft, true, true, 240.0, 0.0},
        SeekCase{"RightEdgeSeeksToEnd", kTrack, kTrack, kLeft, true, true, 240.0, 240.0},
        SeekCase{"Half", 1327.5f, kTrack, kLeft, true, true, 240.0, 120.0},
        SeekCase{"Quarter", 663.75f, kTrack, kLeft, true, true, 200.0, 50.0},
        // 1/3 in single precision is 0.3333333432674408: the position shows
        // the float quotient, not the double one (which would give 100).
        SeekCase{"QuotientInSinglePrecision", 1.0f, 3.0f, kLeft, true, true, 300.0,
                 100.00000298023224},
        SeekCase{"OnePastRightEdgeIgnored", kTrack + 1, kTrack, kLeft, true, true, 240.0,
                 std::nullopt},
        SeekCase{"JustPastRightEdgeIgnored", kTrack + 0.5f, kTrack, kLeft, true, true, 240.0,
                 std::nullopt},
        SeekCase{"LeftOfTrackIgnored", -1.0f, kTrack, kLeft, true, true, 240.0, std::nullopt},
        SeekCase{"NaNPointerIgnored", std::numeric_limits<float>::quiet_NaN(), kTrack, kLeft,
                 true, true, 240.0, std::nullopt},
        SeekCase{"RightButtonIgnored", 100.0f, kTrack, kRight, true, true, 240.0, std::nullopt},
        SeekCase{"MiddleButtonIgnored", 100.0f, kTrack, kMiddle, true, true, 240.0,
                 std::nullopt},
        SeekCase{"LeftAndRightIgnored", 100.0f, kTrack, kLeft | kRight, true, true, 240.0,
                 std::nullopt},
        SeekCase{"NoButtonIgnored", 100.0f, kTrack, 0, true, true, 240.0, std::nullopt},
        SeekCase{"NoFileIgnored", 100.0f, kTrack, kLeft, false, true, 240.0, std::nullopt},
        // Moves without a press on the bar first do not seek.
        SeekCase{"NotDraggingIgnored", 100.0f, kTrack, kLeft, true, false, 240.0, std::nullopt},
        SeekCase{"ZeroWidthTrackIgnored", 0.0f, 0.0f, kLeft, true, true, 240.0, std::nullopt},
        SeekCase{"NegativeWidthTrackIgnored", -5.0f, -10.0f, kLeft, true, true, 240.0,
                 std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Showing the position -----------------------------------------------

struct FillCase {
  const char* name;
  double position;
  double duration;
  int width;
  int fill;
  friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillWidthTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillWidthTest, FloorsWidthTimesSingleRatio) {
  const FillCase& c = GetParam();
  EXPECT_EQ(FillWidth(c.position, c.duration, c.width), c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FillWidthTest,
    ::testing::Values(
        // The tick draws 0 at the start, unlike the stop command's 15.
        FillCase{"StartIsZeroNotStopWidth", 0.0, 240.0, 2655, 0},
        FillCase{"Half", 120.0, 240.0, 2655, 1327},
        FillCase{"Third", 80.0, 240.0, 2655, 885},
        FillCase{"RoundsDownNotToNearest", 239.0, 240.0, 2655, 2643},  // 2643.94
        FillCase{"End", 240.0, 240.0, 2655, 2655},
        // The ratio rounds to single precision first: 6.7796609 / 240 is
        // 74.9999987 twips in double, but the float ratio gives 75.0000001.
        FillCase{"SingleRatioCrossesUp", 6.7796609, 240.0, 2655, 75},
        // 0.9999999996 becomes 1.0f, so the fill reaches the end.
        FillCase{"SingleRatioReachesEnd", 299.9999999, 300.0, 2655, 2655},
        // Past the end (a position reported late): the fill never outgrows its track.
        FillCase{"PastEndClamped", 300.0, 240.0, 2655, 2655},
        FillCase{"FarPastEndClamped", 1e300, 1e-300, 2655, 2655},
        FillCase{"InfinitePositionClamped", kInf, 240.0, 2655, 2655},
        FillCase{"NegativePositionZero", -5.0, 240.0, 2655, 0},
        FillCase{"ZeroDurationZero", 10.0, 0.0, 2655, 0},
        FillCase{"ZeroOverZeroZero", 0.0, 0.0, 2655, 0},
        FillCase{"NegativeDurationZero", 10.0, -240.0, 2655, 0},
        FillCase{"NaNDurationZero", 10.0, kNaN, 2655, 0},
        FillCase{"NaNPositionZero", kNaN, 240.0, 2655, 0},
        FillCase{"InfiniteDurationZero", 10.0, kInf, 2655, 0},
        FillCase{"BothInfiniteZero", kInf, kInf, 2655, 0},
        FillCase{"ZeroWidthZero", 120.0, 240.0, 0, 0},
        FillCase{"NegativeWidthZero", 120.0, 240.0, -2655, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FillWidth, FollowsWhatASeekLeftBehind) {
  // A drag to x, then the tick at the position it set: the fill lands on
  // the same twip (or the one below, never above the pointer).
  for (float x : {0.0f, 1.0f, 15.0f, 500.0f, 1327.5f, 2000.25f, 2654.0f, 2655.0f}) {
    const std::optional<SeekTarget> seek = SeekAt(x, kTrack, kLeft, true, true, 217.3);
    ASSERT_TRUE(seek.has_value()) << x;
    const int fill = FillWidth(seek->position, 217.3, 2655);
    EXPECT_LE(static_cast<float>(fill), x) << x;
    EXPECT_GE(static_cast<float>(fill), std::floor(x) - 1) << x;
  }
}

}  // namespace
}  // namespace velmora
