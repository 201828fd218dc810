#include "lock/key_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr int kAlt = 0x12, kLeftAlt = 0xA4, kCtrl = 0x11, kShift = 0x10, kDelete = 0x2E, kA = 'A', kD = 'D',
              kR = 'R';
constexpr int kTab = KeyFilter::kTab, kEsc = KeyFilter::kEscape, kWin = KeyFilter::kLeftWin,
              kRWin = KeyFilter::kRightWin;
constexpr KeyVerdict P = KeyVerdict::Pass, S = KeyVerdict::Swallow, Q = KeyVerdict::ReleaseQuietly,
                     T = KeyVerdict::TakeBack;

struct Step {
  KeyEvent event;
  KeyVerdict verdict;
};

KeyEvent Down(int vk, bool alt = false, bool ctrl = false) { return {vk, true, alt, ctrl, false}; }
KeyEvent Up(int vk, bool alt = false, bool ctrl = false) { return {vk, false, alt, ctrl, false}; }
// The same while another window holds the front.
KeyEvent Away(KeyEvent e) {
  e.elsewhere = true;
  return e;
}
// What the lock sends itself for a quiet release.
KeyEvent OursDown(int vk) { return {vk, true, false, false, true}; }
KeyEvent OursUp(int vk) { return {vk, false, false, false, true}; }

std::vector<Step> QuietRelease(int win) {
  return {{OursDown(KeyFilter::kNothing), P}, {OursUp(KeyFilter::kNothing), P}, {OursUp(win), P}};
}
std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct FilterCase {
  const char* name;
  std::vector<int> downBefore;  // held before the hook was installed
  std::vector<Step> steps;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

const char* NameOf(KeyVerdict v) {
  return v == P ? "Pass" : v == S ? "Swallow" : v == Q ? "ReleaseQuietly" : "TakeBack";
}

class KeyFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(KeyFilterTest, KeepsTheShortcutsAndGivesEveryPassedPressItsRelease) {
  KeyFilter filter;
  const auto& before = GetParam().downBefore;
  filter.Reset([&](int vk) { return std::find(before.begin(), before.end(), vk) != before.end(); });
  const auto& steps = GetParam().steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const KeyVerdict got = filter.Decide(steps[i].event);
    EXPECT_EQ(got, steps[i].verdict) << "step " << i << " (vk " << steps[i].event.vk
                                     << (steps[i].event.down ? " down" : " up") << "): " << NameOf(got);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lock, KeyFilterTest,
    ::testing::Values(
        FilterCase{"AltTab", {}, {{Down(kAlt), P}, {Down(kTab, true), S}, {Up(kTab, true), S}, {Up(kAlt), P}}},
        // Alt let go before Tab (as xdotool does): Tab's release is still kept.
        FilterCase{"AltReleasedFirst", {},
                   {{Down(kLeftAlt), P}, {Down(kTab, true), S}, {Up(kLeftAlt), P}, {Up(kTab), S}}},
        FilterCase{"AltShiftTab", {},
                   {{Down(kAlt), P}, {Down(kShift, true), P}, {Down(kTab, true), S}, {Up(kTab, true), S},
                    {Up(kShift, true), P}, {Up(kAlt), P}}},
        FilterCase{"AltEsc", {}, {{Down(kEsc, true), S}, {Up(kEsc, true), S}}},
        FilterCase{"CtrlEsc", {}, {{Down(kCtrl), P}, {Down(kEsc, false, true), S}, {Up(kEsc), S}, {Up(kCtrl), P}}},
        FilterCase{"WindowsKeysAlone", {},
                   {{Down(kWin), S}, {Up(kWin), S}, {Down(kRWin), S}, {Up(kRWin), S}}},
        // A Windows key pressed while locked: nothing reaches the system until it is up.
        FilterCase{"WindowsKeyHeldWhileLocked", {},
                   {{Down(kWin), S}, {Down(kWin), S}, {Down(kD), S}, {Up(kD), S}, {Down(kR), S}, {Up(kR), S},
                    {Down(kTab), S}, {Up(kTab), S}, {Up(kWin), S}, {Down(kD), P}, {Up(kD), P}}},
        // Pressed before the hook: the system saw it go down, so it gets its
        // release, quietly; nothing between reaches the system.
        FilterCase{"WindowsKeyPressedBeforeTheHook", {kWin},
                   Then({{Down(kWin), S}, {Down(kD), S}, {Up(kD), S}, {Down(kR), S}, {Up(kR), S}, {Down(kTab), S},
                         {Up(kTab), S}, {Up(kWin), Q}},
                        Then(QuietRelease(kWin), {{Down(kD), P}, {Up(kD), P}}))},
        FilterCase{"RightWindowsKeyPressedBeforeTheHook", {kRWin},
                   Then({{Down(kEsc, false, true), S}, {Up(kEsc), S}, {Down(kA), S}, {Up(kA), S}, {Up(kRWin), Q}},
                        QuietRelease(kRWin))},
        // A Windows key's release whose press nobody saw is not passed bare either.
        FilterCase{"UnseenWindowsKeyRelease", {}, Then({{Up(kWin), Q}}, QuietRelease(kWin))},
        // Any other key held before the hook gets its release.
        FilterCase{"OtherKeyPressedBeforeTheHook", {kA, kAlt}, {{Up(kA), P}, {Down(kTab, true), S}, {Up(kAlt), P},
                                                                {Up(kTab), S}}},
        // A key down before the Windows key keeps its release; its repeats are kept.
        FilterCase{"KeyHeldThenWindowsKey", {},
                   {{Down(kD), P}, {Down(kWin), S}, {Down(kD), S}, {Up(kD), P}, {Up(kWin), S}}},
        // Tab alone, its repeats meet a later Alt: those are kept, the release is not.
        FilterCase{"TabRepeatsMeetAlt", {},
                   {{Down(kTab), P}, {Down(kTab), P}, {Down(kAlt), P}, {Down(kTab, true), S}, {Down(kTab, true), S},
                    {Up(kTab, true), P}, {Up(kAlt), P}}},
        // A held Tab repeats after Alt is let go: kept until its release.
        FilterCase{"RepeatAfterAlt", {},
                   {{Down(kTab, true), S}, {Down(kTab), S}, {Up(kTab), S}, {Down(kTab), P}, {Up(kTab), P}}},
        // Typing, Enter, Tab and Esc alone, Alt with a letter, Ctrl+Alt+Del.
        FilterCase{"Typing", {},
                   {{Down(kA), P}, {Up(kA), P}, {Down(0x0D), P}, {Up(0x0D), P}, {Down(kTab), P}, {Up(kTab), P},
                    {Down(kEsc), P}, {Up(kEsc), P}, {Down(kA, true), P}, {Up(kA, true), P},
                    {Down(kDelete, true, true), P}, {Up(kDelete, true, true), P}}},
        // A release whose press went through goes through, Alt or not.
        FilterCase{"ReleaseOfAPassedPress", {}, {{Down(kTab), P}, {Up(kTab, true), P}}},
        FilterCase{"CodesOutOfRange", {}, {{Down(-1, true), P}, {Down(256, true), P}, {Up(256), P}}},
        // Another window holds the front: its presses reach no one, and their
        // releases follow them, also once the lock has the front again; its
        // repeats stay kept until the release.
        FilterCase{"PressWhileAnotherWindowIsInFront", {},
                   {{Away(Down(kA)), T}, {Away(Up(kA)), S}, {Away(Down(kD)), T}, {Down(kD), S}, {Up(kD), S},
                    {Down(kD), P}, {Up(kD), P}}},
        // A press that passed keeps its release whatever holds the front by
        // then; its repeats for the other window are kept.
        FilterCase{"PassedPressReleasedAfterTheFrontMoved", {},
                   {{Down(kA), P}, {Away(Down(kA)), T}, {Down(kA), P}, {Away(Up(kA)), P}}},
        // Shift held for the lock, a letter for the other window: the letter
        // is kept, Shift still goes up where it went down.
        FilterCase{"ModifierHeldWhenTheFrontMoved", {},
                   {{Down(kShift), P}, {Away(Down(kA)), T}, {Away(Up(kShift)), P}, {Up(kA), S}}},
        // And the other way: a modifier pressed for the other window stays
        // kept when the letter after it goes to the lock.
        FilterCase{"ModifierPressedForAnotherWindow", {},
                   {{Away(Down(kCtrl)), T}, {Down(kA), P}, {Up(kA), P}, {Up(kCtrl), S}}},
        // The switchers, Enter and Alt+F4 for the other window: none passes.
        FilterCase{"ShortcutsForAnotherWindow", {},
                   {{Away(Down(kAlt)), T}, {Away(Down(kTab, true)), T}, {Away(Up(kTab, true)), S}, {Away(Up(kAlt)), S},
                    {Away(Down(0x0D)), T}, {Away(Up(0x0D)), S}, {Away(Down(0x73, true)), T}, {Away(Up(0x73)), S}}},
        FilterCase{"WindowsKeyForAnotherWindow", {}, {{Away(Down(kWin)), T}, {Away(Up(kWin)), S}, {Down(kD), P}}},
        // A Windows key held from before the lock still goes up quietly, and
        // the lock's own keys for that pass wherever the front is.
        FilterCase{"WindowsKeyFromBeforeReleasedWhileAnotherWindowIsInFront", {kWin},
                   {{Away(Up(kWin)), Q}, {Away(OursDown(KeyFilter::kNothing)), P}, {Away(OursUp(KeyFilter::kNothing)), P},
                    {Away(OursUp(kWin)), P}}},
        // A key held from before the lock keeps its release too.
        FilterCase{"KeyFromBeforeReleasedWhileAnotherWindowIsInFront", {kA}, {{Away(Down(kA)), T}, {Away(Up(kA)), P}}}),
    [](const ::testing::TestParamInfo<FilterCase>& p) { return std::string(p.param.name); });

TEST(KeyFilter, ResetForgetsKeptPresses) {
  KeyFilter filter;
  EXPECT_EQ(filter.Decide(Down(kWin)), S);
  filter.Reset();
  EXPECT_EQ(filter.Decide(Down(kD)), P);
  EXPECT_EQ(filter.Decide(Up(kD)), P);
}

}  // namespace
}  // namespace velmora
