#include "lock/button_filter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr int kL = ButtonFilter::kLeft, kR = ButtonFilter::kRight, kM = ButtonFilter::kMiddle,
              kX2 = ButtonFilter::kX2;
constexpr PointerVerdict P = PointerVerdict::Pass, S = PointerVerdict::Swallow, T = PointerVerdict::TakeBack;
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

const char* NameOf(PointerVerdict v) { return v == P ? "Pass" : v == S ? "Swallow" : "TakeBack"; }

class ButtonFilterTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonFilterTest, KeepsWhatIsNotOverTheLockAndGivesEveryPassedPressItsRelease) {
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
        ButtonCase{"ClicksOnTheLock", {{Press(kL, kOurs), P}, {Release(kL, kOurs), P}, {Press(kR, kOurs), P},
                                       {Release(kR, kOurs), P}, {Wheel(kOurs), P}}},
        // Another program's window over the lock: nothing of the click gets
        // to it, even when its release comes over the lock.
        ButtonCase{"ClickOnAnotherWindow", {{Press(kL, kOther), T}, {Release(kL, kOther), S}, {Press(kM, kOther), T},
                                            {Release(kM, kOurs), S}, {Press(kX2, kOther), T}, {Release(kX2, kOther), S},
                                            {Wheel(kOther), S}}},
        // A press on the lock keeps its release wherever the pointer is then.
        ButtonCase{"PressOnTheLockReleasedElsewhere", {{Press(kL, kOurs), P}, {Release(kL, kOther), P}}},
        // Each button on its own: a kept right press does not keep the left's release.
        ButtonCase{"ButtonsApart", {{Press(kL, kOurs), P}, {Press(kR, kOther), T}, {Release(kL, kOther), P},
                                    {Release(kR, kOurs), S}, {Press(kL, kOther), T}, {Release(kL, kOther), S}}},
        // After a kept click, a click on the lock passes again.
        ButtonCase{"KeptThenOnTheLock", {{Press(kL, kOther), T}, {Release(kL, kOther), S}, {Press(kL, kOurs), P},
                                         {Release(kL, kOurs), P}}},
        // A button down before the lock: its release goes to its window.
        ButtonCase{"ReleaseOfAPressFromBefore", {{Release(kL, kOther), P}, {Release(kR, kOurs), P}}},
        ButtonCase{"MovesPassEverywhere", {{Move(kOther), P}, {Press(kL, kOther), T}, {Move(kOther), P},
                                           {Move(kOurs), P}, {Release(kL, kOurs), S}}},
        ButtonCase{"ButtonsOutOfRange", {{Press(-1, kOther), S}, {Press(9, kOurs), P}, {Release(9, kOther), S}}}),
    [](const ::testing::TestParamInfo<ButtonCase>& p) { return std::string(p.param.name); });

TEST(ButtonFilter, ResetForgetsKeptPresses) {
  ButtonFilter filter;
  EXPECT_EQ(filter.Decide(Press(kL, kOther)), T);
  filter.Reset();
  EXPECT_EQ(filter.Decide(Release(kL, kOther)), P);
}

}  // namespace
}  // namespace velmora
