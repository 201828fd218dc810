#include "lock/button_filter.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr int kL = ButtonFilter::kLeft, kR = ButtonFilter::kRight, kM = ButtonFilter::kMiddle,
              kX2 = ButtonFilter::kX2;
constexpr PointerVerdict P = PointerVerdict::Pass, S = PointerVerdict::Swallow, T = PointerVerdict::TakeBack,
                         H = PointerVerdict::HandOver;
// Over the lock's own window, or over another.
constexpr bool kOurs = true, kOther = false;

PointerEvent Press(int button, bool over) { return {PointerAction::Press, button, over}; }
PointerEvent Release(int button, bool over) { return {PointerAction::Release, button, over}; }
PointerEvent Wheel(bool over) { return {PointerAction::Wheel, 0, over}; }
PointerEvent Move(bool over) { return {PointerAction::Move, 0, over}; }

struct Step {
  PointerEvent event;
  PointerVerdict verdict;
};

struct ButtonCase {
  const char* name;
  std::vector<Step> steps;
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

const char* NameOf(PointerVerdict v) { return v == P ? "Pass" : v == S ? "Swallow" : v == T ? "TakeBack" : "HandOver"; }

class ButtonFilterTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonFilterTest, NoButtonReachesTheSystemAndEachReleaseGoesWhereItsPressWent) {
  ButtonFilter filter;
  const auto& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PointerVerdict got = filter.Decide(steps[i].event);
    EXPECT_EQ(got, steps[i].verdict) << "step " << i << ": " << NameOf(got);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lock, ButtonFilterTest,
    ::testing::Values(
        ButtonCase{"ClicksOnTheLock", {{Press(kL, kOurs), H}, {Release(kL, kOurs), H}, {Press(kR, kOurs), H},
                                       {Release(kR, kOurs), H}}},
        // Another program's window over the lock: nothing of the click gets
        // to it, even when its release comes over the lock.
        ButtonCase{"ClickOnAnotherWindow", {{Press(kL, kOther), T}, {Release(kL, kOther), S}, {Press(kM, kOther), T},
                                            {Release(kM, kOurs), S}, {Press(kX2, kOther), T}, {Release(kX2, kOther), S}}},
        // A press on the lock has its release go to the lock too, whatever
        // window has come over it meanwhile.
        ButtonCase{"PressOnTheLockReleasedOverAnotherWindow", {{Press(kL, kOurs), H}, {Release(kL, kOther), H}}},
        // Each button on its own: a kept right press does not keep the left's release.
        ButtonCase{"ButtonsApart", {{Press(kL, kOurs), H}, {Press(kR, kOther), T}, {Release(kL, kOther), H},
                                    {Release(kR, kOurs), S}, {Press(kL, kOther), T}, {Release(kL, kOurs), S}}},
        // After a kept click, a click on the lock is the lock's again.
        ButtonCase{"KeptThenOnTheLock", {{Press(kL, kOther), T}, {Release(kL, kOther), S}, {Press(kL, kOurs), H},
                                         {Release(kL, kOurs), H}}},
        // A release whose press never came this way (under Wine one read by
        // another program can come before its press): kept, wherever it is.
        ButtonCase{"ReleaseWithoutItsPress", {{Release(kR, kOther), S}, {Release(kL, kOurs), S}, {Press(kR, kOurs), H},
                                              {Release(kR, kOther), H}}},
        ButtonCase{"WheelNowhere", {{Wheel(kOther), S}, {Wheel(kOurs), S}}},
        ButtonCase{"MovesPassEverywhere", {{Move(kOther), P}, {Press(kL, kOther), T}, {Move(kOther), P},
                                           {Move(kOurs), P}, {Release(kL, kOurs), S}}},
        ButtonCase{"ButtonsOutOfRange", {{Press(-1, kOther), S}, {Press(9, kOurs), S}, {Release(9, kOther), S}}}),
    [](const ::testing::TestParamInfo<ButtonCase>& p) { return std::string(p.param.name); });

// A button down before the lock: the system saw the press, and gets the
// release, once; the others' releases are kept.
TEST(ButtonFilter, AButtonDownWhenTheLockBeganIsReleasedToTheSystem) {
  ButtonFilter filter;
  std::array<bool, ButtonFilter::kButtons> down{};
  down[kL] = down[kX2] = true;
  filter.Reset(down);
  EXPECT_EQ(filter.Decide(Release(kL, kOther)), P);
  EXPECT_EQ(filter.Decide(Release(kX2, kOurs)), P);
  EXPECT_EQ(filter.Decide(Release(kR, kOther)), S);
  EXPECT_EQ(filter.Decide(Release(kM, kOurs)), S);
  EXPECT_EQ(filter.Decide(Release(kL, kOther)), S) << "a second release of the same button";
  EXPECT_EQ(filter.Decide(Press(kL, kOurs)), H);
  EXPECT_EQ(filter.Decide(Release(kL, kOther)), H);
}

TEST(ButtonFilter, ResetForgetsEveryPress) {
  ButtonFilter filter;
  EXPECT_EQ(filter.Decide(Press(kL, kOther)), T);
  EXPECT_EQ(filter.Decide(Press(kR, kOurs)), H);
  std::array<bool, ButtonFilter::kButtons> down{};
  down[kL] = true;  // still down, now as the system's
  filter.Reset(down);
  EXPECT_EQ(filter.Decide(Release(kL, kOther)), P);
  EXPECT_EQ(filter.Decide(Release(kR, kOurs)), S);
}

}  // namespace
}  // namespace velmora
