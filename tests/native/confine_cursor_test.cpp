#include "lock/confine_cursor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmora {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
               {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7}, {1e9 + 0.5, 1e9}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

struct ClipCase {
  const char* name;
  LockGeometry geometry;
  ClipRect expected;
  friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class ClipRectOfTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipRectOfTest, IsTheClientAreaInScreenPixels) {
  const ClipCase& c = GetParam();
  EXPECT_EQ(ClipRectOf(c.geometry), c.expected);
}

// Outer place and size, client size, twips per pixel; 1 px borders unless
// the name says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Lock, ClipRectOfTest,
    ::testing::Values(
        // 417 x 62 at 96 DPI, at (431, 368) px.
        ClipCase{"Dpi96", {6465, 5520, 6285, 960, 6255, 930, 15, 15}, {432, 369, 849, 431}},
        // 521 x 78 px at 120 DPI, at (378, 360) px.
        ClipCase{"Dpi120", {4536, 4320, 6276, 960, 6252, 936, 12, 12}, {379, 361, 900, 439}},
        // 626 x 93 px at 144 DPI, at (326, 352) px.
        ClipCase{"Dpi144", {3260, 3520, 6280, 950, 6260, 930, 10, 10}, {327, 353, 953, 446}},
        // 3 px of side borders: b = 22.5 twips goes to 22, not 23, and the
        // left edge to 101 (1522 / 15), not 102.
        ClipCase{"Dpi96OddSides", {1500, 750, 6300, 960, 6255, 930, 15, 15}, {101, 51, 518, 113}},
        // 1 px of side borders at 10 twips a pixel: b = 5, so each edge lands
        // on a half pixel and goes to the even side.
        ClipCase{"Dpi144OddSidesEvenLeft", {3270, 3520, 6270, 950, 6260, 930, 10, 10}, {328, 354, 954, 447}},
        ClipCase{"Dpi144OddSidesOddLeft", {3260, 3530, 6270, 950, 6260, 930, 10, 10}, {326, 354, 952, 447}},
        // The client size in twips as laid out, not a whole number of pixels:
        // 521.25 and 77.5 px, added to the edges, rounded to the even side.
        ClipCase{"Dpi120DesignTwips", {4536, 4320, 6279, 954, 6255, 930, 12, 12}, {379, 361, 900, 438}},
        // Left of and above the primary screen.
        ClipCase{"NegativePlace", {-6480, -975, 6285, 960, 6255, 930, 15, 15}, {-431, -64, -14, -2}}),
    [](const ::testing::TestParamInfo<ClipCase>& p) { return std::string(p.param.name); });

TEST(CentreOf, RoundsDown) {
  EXPECT_EQ(CentreOf({432, 369, 849, 431}), (ClipPoint{640, 400}));
  EXPECT_EQ(CentreOf({-849, -431, -432, -369}), (ClipPoint{-641, -400}));
  EXPECT_EQ(CentreOf({0, 0, 1, 1}), (ClipPoint{0, 0}));
  EXPECT_EQ(CentreOf({-1, -1, 0, 0}), (ClipPoint{-1, -1}));
}

TEST(ClipRectOf, ALayoutOf6255By930TwipsIs417By62PixelsAt96Dpi) {
  const ClipRect r = ClipRectOf({0, 0, 6285, 960, 6255, 930, 15, 15});
  EXPECT_EQ(r.right - r.left, 417);
  EXPECT_EQ(r.bottom - r.top, 62);
}

}  // namespace
}  // namespace velmora
