#include "bar/bar_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "bar/display_mode.h"
#include "bar/dispatch.h"

namespace velmora {
namespace {

constexpr KeyModifiers kPlain{}, kShift{true, false, false}, kCtrl{false, true, false}, kAlt{false, false, true};

TEST(BarKeyOf, TheStripsKeysAndNoOthers) {
  struct Case {
    int key;
    KeyModifiers held;
    std::optional<BarKey> expected;
  };
  const Case cases[] = {
      {kVkTab, kPlain, BarKey::Next},       {kVkTab, kShift, BarKey::Previous},
      {kVkRight, kPlain, BarKey::Next},     {kVkLeft, kPlain, BarKey::Previous},
      {kVkReturn, kPlain, BarKey::Press},   {kVkSpace, kPlain, BarKey::Press},
      {kVkF10, kShift, BarKey::ContextMenu}, {kVkApps, kPlain, BarKey::ContextMenu},
      {kVkApps, kShift, BarKey::ContextMenu},
      // F10 alone is the system's menu key, as before.
      {kVkF10, kPlain, std::nullopt},
      // Ctrl and Alt chords are the system's and other programs'.
      {kVkTab, kAlt, std::nullopt},         {kVkTab, kCtrl, std::nullopt},
      {kVkF10, {true, true, false}, std::nullopt}, {kVkReturn, kAlt, std::nullopt},
      {kVkRight, kCtrl, std::nullopt},      {kVkApps, kCtrl, std::nullopt},
      {kVkReturn, kShift, std::nullopt},    {kVkLeft, kShift, std::nullopt},
      // Every other key is ignored by the bar, as it always was.
      {0x26 /* Up */, kPlain, std::nullopt}, {0x28 /* Down */, kPlain, std::nullopt},
      {0x1B /* Escape */, kPlain, std::nullopt}, {'A', kPlain, std::nullopt},
      {0x75 /* F6 */, kPlain, std::nullopt}, {0x24 /* Home */, kPlain, std::nullopt},
      {116 /* F5: DispatchKey's */, kPlain, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BarKeyOf(c.key, c.held), c.expected)
        << "key " << c.key << " shift " << c.held.shift << " ctrl " << c.held.ctrl << " alt " << c.held.alt;
}

std::array<bool, kFocusStops> ShownIn(DisplayMode mode) {
  BarAccessView view;
  view.dpi = 96;
  view.clientWidthPx = TwipsToPixels(RowOf(mode).width, 96) - 2;
  return ShownStops(BarAccessRows(view));
}

// Forward then back along what each mode shows, round the strip; the seek
// bar is never a stop.
TEST(StepFocus, WalksTheShownControlsRoundTheStrip) {
  struct Case {
    DisplayMode mode;
    std::vector<int> forward, back;  // the stops met from the logo on, each way
  };
  const Case cases[] = {
      {DisplayMode::Icon, {1, 1, 1}, {1, 1, 1}},
      {DisplayMode::Compact, {2, 1, 2}, {2, 1, 2}},
      {DisplayMode::Normal, {2, 3, 4, 5, 6, 1}, {6, 5, 4, 3, 2, 1}},
      {DisplayMode::Full, {2, 3, 4, 5, 6, 7, 1}, {7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    const auto shown = ShownIn(c.mode);
    int at = kLogoChild;
    std::vector<int> met;
    for (size_t i = 0; i < c.forward.size(); ++i) met.push_back(at = StepFocus(at, 1, shown));
    EXPECT_EQ(met, c.forward) << RowOf(c.mode).entry;
    std::vector<int> back;
    at = kLogoChild;
    for (size_t i = 0; i < c.back.size(); ++i) back.push_back(at = StepFocus(at, -1, shown));
    EXPECT_EQ(back, c.back) << RowOf(c.mode).entry;
  }
}

TEST(KeptFocus, AControlTheModeHidesGivesTheFocusToTheLogo) {
  const auto full = ShownIn(DisplayMode::Full), compact = ShownIn(DisplayMode::Compact);
  EXPECT_EQ(KeptFocus(kLockChild, full), kLockChild);
  EXPECT_EQ(KeptFocus(kLockChild, compact), kLogoChild);
  EXPECT_EQ(KeptFocus(kDateChild, compact), kDateChild);
  EXPECT_EQ(KeptFocus(kSeekChild, full), kLogoChild);
  EXPECT_EQ(KeptFocus(0, full), kLogoChild);
  // From a hidden control a step goes on from the logo.
  EXPECT_EQ(StepFocus(kSaverChild, 1, compact), kDateChild);
}

// Enter presses what a click presses; Shift+F10 opens what the right button
// opens there, and nothing where the right button does nothing.
TEST(ContextPressOf, EveryStopsKeysRunTheMousesCommands) {
  struct Case {
    int child;
    std::optional<Command> press, context;
  };
  const Case cases[] = {
      {kLogoChild, Command::OpenPopUpMenu1, Command::OpenPopUpMenu1},
      {kDateChild, Command::OpenPopUpLanchar, Command::OpenPopUpLanchar},
      {kMusicChild, Command::BGMLClick, std::nullopt},
      {kClipChild, Command::OpenPopupClipCopy, std::nullopt},
      {kLockChild, Command::ELClick, std::nullopt},
      {kSaverChild, Command::Picture1Click, std::nullopt},
      {kTitleChild, Command::OpenPopupPlayer, Command::OpenPopupPlayer},
      {kSeekChild, std::nullopt, std::nullopt},
  };
  auto commandOf = [](const std::optional<BarPress>& p) -> std::optional<Command> {
    if (!p) return std::nullopt;
    return Dispatch(p->input, p->where, p->button, true);
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commandOf(PressOf(c.child)), c.press) << "child " << c.child;
    EXPECT_EQ(commandOf(ContextPressOf(c.child)), c.context) << "child " << c.child;
  }
}

TEST(BarAccessRows, StopsAreFocusableTheFocusedOneFocusedAndTheSaverCarriesF5) {
  BarAccessView view;
  view.dpi = 96;
  view.clientWidthPx = TwipsToPixels(RowOf(DisplayMode::Normal).width, 96) - 2;
  view.focus = kClipChild;
  const std::vector<AccessRow> rows = BarAccessRows(view);
  ASSERT_EQ(rows.size(), 8u);
  for (int child = 1; child <= 8; ++child) {
    const AccessRow& row = rows[static_cast<size_t>(child - 1)];
    // Normal mode shows the first six; the seek bar is read, never a stop.
    EXPECT_EQ((row.state & kAccessFocusable) != 0, child <= 6) << child;
    EXPECT_EQ((row.state & kAccessFocused) != 0, child == kClipChild) << child;
    EXPECT_EQ(row.shortcut, child == kSaverChild ? "F5" : "") << child;
  }
  EXPECT_EQ(AccessFocusedChild(rows), kClipChild);
  view.focus = 0;  // the bar has the keyboard not
  EXPECT_EQ(AccessFocusedChild(BarAccessRows(view)), 0);
}

}  // namespace
}  // namespace velmora
