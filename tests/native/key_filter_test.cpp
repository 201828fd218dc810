#include "lock/key_filter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr int kAlt = 0x12, kLeftAlt = 0xA4, kCtrl = 0x11, kShift = 0x10, kDelete = 0x2E, kA = 'A';
constexpr int kTab = KeyFilter::kTab, kEsc = KeyFilter::kEscape;

struct Step {
  KeyEvent event;
  bool swallowed;
};

KeyEvent Down(int vk, bool alt = false, bool ctrl = false) { return {vk, true, alt, ctrl}; }
KeyEvent Up(int vk, bool alt = false, bool ctrl = false) { return {vk, false, alt, ctrl}; }

struct FilterCase {
  const char* name;
  std::vector<Step> steps;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class KeyFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KeyFilterTest, KeepsTheSwitchersAndLetsTypingThrough) {
  KeyFilter filter;
  const auto& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(filter.Swallow(steps[i].event), steps[i].swallowed) << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Lock, KeyFilterTest,
    ::testing::Values(
        FilterCase{"AltTab", {{Down(kAlt), false}, {Down(kTab, true), true}, {Up(kTab, true), true},
                              {Up(kAlt), false}}},
        // Alt let go before Tab (as xdotool does): Tab's release is still kept.
        FilterCase{"AltReleasedFirst", {{Down(kLeftAlt), false}, {Down(kTab, true), true}, {Up(kLeftAlt), false},
                                        {Up(kTab), true}}},
        FilterCase{"AltShiftTab", {{Down(kAlt), false}, {Down(kShift, true), false}, {Down(kTab, true), true},
                                   {Up(kTab, true), true}, {Up(kShift, true), false}, {Up(kAlt), false}}},
        FilterCase{"AltEsc", {{Down(kEsc, true), true}, {Up(kEsc, true), true}}},
        FilterCase{"CtrlEsc", {{Down(kCtrl), false}, {Down(kEsc, false, true), true}, {Up(kEsc), true},
                               {Up(kCtrl), false}}},
        FilterCase{"WindowsKeys", {{Down(KeyFilter::kLeftWin), true}, {Up(KeyFilter::kLeftWin), true},
                                   {Down(KeyFilter::kRightWin), true}, {Up(KeyFilter::kRightWin), true}}},
        // A held Tab repeats after Alt is let go: kept until its release.
        FilterCase{"RepeatAfterAlt", {{Down(kTab, true), true}, {Down(kTab), true}, {Up(kTab), true},
                                      {Down(kTab), false}, {Up(kTab), false}}},
        // Typing, Enter, Tab and Esc alone, Alt with a letter, Ctrl+Alt+Del.
        FilterCase{"Typing", {{Down(kA), false}, {Up(kA), false}, {Down(0x0D), false}, {Up(0x0D), false},
                              {Down(kTab), false}, {Up(kTab), false}, {Down(kEsc), false}, {Up(kEsc), false},
                              {Down(kA, true), false}, {Up(kA, true), false},
                              {Down(kDelete, true, true), false}, {Up(kDelete, true, true), false}}},
        // A release whose press went through goes through, Alt or not.
        FilterCase{"ReleaseOfAPassedPress", {{Down(kTab), false}, {Up(kTab, true), false}}},
        FilterCase{"CodesOutOfRange", {{Down(-1, true), false}, {Down(256, true), false}, {Up(256), false}}}),
    [](const ::testing::TestParamInfo<FilterCase>& p) { return std::string(p.param.name); });

TEST(KeyFilter, ResetForgetsKeptPresses) {
  KeyFilter filter;
  EXPECT_TRUE(filter.Swallow(Down(KeyFilter::kLeftWin)));
  filter.Reset();
  EXPECT_FALSE(filter.Swallow(Up(KeyFilter::kLeftWin)));
}

}  // namespace
}  // namespace velmora
