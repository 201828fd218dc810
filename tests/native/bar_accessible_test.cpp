/*
 * Checks how a snapshot of the bar's state becomes the rows an accessibility client reads, and
 * which events follow when that snapshot changes. ViewOf builds one fixed view, and most tests
 * pass it, or a copy with one thing altered, through BarAccessRows and compare the rows with
 * literal tables. Default actions are followed further, through PressOf and Dispatch to the
 * command they run. Rows are indexed from 0 while child numbers start at 1, so row i is child i +
 * 1. Change detection compares two complete row lists, before and after.
 */
#include "bar/bar_accessible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/display_mode.h"

namespace velmora {
namespace {

BarAccessView ViewOf(int dpi, DisplayMode mode) {
  BarAccessView view;
  view.dpi = dpi;
  // The mode reaches the rows only through this width, so it alone decides which controls are cut
  // off.
  view.clientWidthPx = TwipsToPixels(RowOf(mode).width, dpi) - 2;  // one-pixel border each side
  view.date = "12/25 (金)";
  view.title = "Track One";
  view.musicTip = "BGM OFF";
  // Whole seconds: 83 is 1:23 and 296 is 4:56, the texts the value column expects.
  view.position = 83;
  view.duration = 296;
  return view;
}

TEST(BarAccessRows, StripOrderNamesRolesAndActions) {
  const std::vector<AccessRow> rows = BarAccessRows(ViewOf(96, DisplayMode::Full));
  struct Expected {
    const char* name;
    AccessRole role;
    const char* action;
    const char* value;
  };
  // In child order, so a reordered strip fails even when each row is right. The progress bar has a
  // value but no action, which matches PressOf giving no press for the seek child.
  const Expected expected[] = {
      {"Velmora", AccessRole::PushButton, "メニューを開く", ""},
      {"12/25 (金)", AccessRole::StaticText, "メニューを開く", ""},
      {"BGM OFF", AccessRole::PushButton, "押す", ""},
      {"クリップボードコピー", AccessRole::PushButton, "メニューを開く", ""},
      {"ZARI VEVO", AccessRole::PushButton, "押す", ""},
      {"スクリーンセイバー起動", AccessRole::PushButton, "押す", ""},
      {"Track One", AccessRole::StaticText, "メニューを開く", ""},
      {"クリックで曲の位置を指定", AccessRole::ProgressBar, "", "1:23 / 4:56"},
  };
  // Must stop the test on a wrong count, because the loop indexes expected by the number of rows.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected[i].name) << i;
    EXPECT_EQ(rows[i].role, expected[i].role) << i;
    EXPECT_EQ(rows[i].action, expected[i].action) << i;
    EXPECT_EQ(rows[i].value, expected[i].value) << i;
  }
}

// Rectangles in client pixels at each DPI, and which controls each mode's
// width cuts off.
TEST(BarAccessRows, RectanglesAndVisibilityPerModeAndDpi) {
  struct Case {
    int dpi;
    // One per child, shared by all modes: a control that is cut off keeps its rectangle and only
    // gains the invisible flag.
    std::vector<AccessRect> rects;
  };
  // The 144 dpi figures are written out because they are not simply 1.5 times the others: a top of
  // 4 becomes 6 for child 3 but 7 for child 4.
  const Case cases[] = {
      {96, {{0, 0, 24, 24}, {32, 7, 129, 18}, {144, 4, 161, 20}, {168, 4, 185, 20}, {192, 4, 209, 20},
            {216, 4, 233, 20}, {248, 10, 425, 23}, {248, 7, 425, 9}}},
      {144, {{0, 0, 36, 36}, {48, 11, 194, 27}, {216, 6, 242, 30}, {252, 7, 278, 31}, {288, 6, 314, 30},
             {324, 6, 350, 30}, {372, 15, 638, 35}, {372, 11, 638, 14}}},
  };
  struct Shown {
    DisplayMode mode;
    int visible;  // the first this many children show
  };
  const Shown modes[] = {{DisplayMode::Icon, 1}, {DisplayMode::Compact, 2}, {DisplayMode::Normal, 6},
                         {DisplayMode::Full, 8}};
  for (const Case& c : cases) {
    for (const Shown& m : modes) {
      const std::vector<AccessRow> rows = BarAccessRows(ViewOf(c.dpi, m.mode));
      ASSERT_EQ(rows.size(), c.rects.size());
      for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rect, c.rects[i]) << c.dpi << " dpi, child " << i + 1;
        const bool hidden = (rows[i].state & kAccessInvisible) != 0;
        // Compact shows 2, so rows 0 and 1 must be visible and rows 2 to 7 hidden.
        EXPECT_EQ(hidden, static_cast<int>(i) >= m.visible)
            << c.dpi << " dpi, mode " << RowOf(m.mode).entry << ", child " << i + 1;
      }
    }
  }
}

TEST(BarAccessRows, DisabledBarMarksEveryChildUnavailable) {
  BarAccessView view = ViewOf(96, DisplayMode::Full);
  view.disabled = true;
  for (const AccessRow& row : BarAccessRows(view)) EXPECT_NE(row.state & kAccessUnavailable, 0u) << row.name;
  // The same view without the flag, so that a mark set regardless of the bar's state would fail
  // too.
  for (const AccessRow& row : BarAccessRows(ViewOf(96, DisplayMode::Full)))
    EXPECT_EQ(row.state & kAccessUnavailable, 0u) << row.name;
}

// A default action is the press a user's hand gives, judged by the bar's dispatch.
TEST(BarAccessRows, DefaultActionsRunTheClicksCommands) {
  struct Case {
    // 0 and 9 lie just outside the eight children and must give no press.
    int child;
    std::optional<Command> command;
  };
  const Case cases[] = {
      {kLogoChild, Command::OpenPopUpMenu1}, {kDateChild, Command::OpenPopUpLanchar},
      {kMusicChild, Command::BGMLClick},     {kClipChild, Command::OpenPopupClipCopy},
      {kLockChild, Command::ELClick},        {kSaverChild, Command::Picture1Click},
      {kTitleChild, Command::OpenPopupPlayer}, {kSeekChild, std::nullopt},
      {0, std::nullopt},                     {9, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto press = PressOf(c.child);
    std::optional<Command> command;
    // Going through Dispatch ties the action to what a real click does: a change in either
    // function that alters the command fails here.
    if (press) command = Dispatch(press->input, press->where, press->button, false);
    EXPECT_EQ(command, c.command) << "child " << c.child;
  }
}

// Fractions are cut, not rounded (83.9 is still 1:23), and a negative position reads as zero.
// Hours appear only in the part that needs them: 3725 is 3600 + 120 + 5, so 1:02:05.
TEST(SeekValueText, MinutesAndSecondsOfPositionAndLength) {
  EXPECT_EQ(SeekValueText(83.9, 296.2), "1:23 / 4:56");
  EXPECT_EQ(SeekValueText(0, 0), "0:00 / 0:00");
  EXPECT_EQ(SeekValueText(-3, 3725), "0:00 / 1:02:05");
}

TEST(AccessChanges, OnlyWhatChangedIsAnnounced) {
  const std::vector<AccessRow> base = BarAccessRows(ViewOf(96, DisplayMode::Full));
  struct Case {
    const char* what;
    BarAccessView after;
    // Holds back only the position's value event; the track case passes false and its name change
    // is still announced.
    bool valueDue;
    std::vector<AccessEvent> events;
  };
  // Applies one change to a fresh copy of the base view, so each expected event can come only from
  // that change.
  auto with = [](auto change) {
    BarAccessView v = ViewOf(96, DisplayMode::Full);
    change(v);
    return v;
  };
  using E = AccessEventKind;
  // Values are compared as shown text: 83 and 83.5 both read 1:23, so nothing is sent even when
  // due. Going to Compact leaves two children visible and hides 3 to 8, one event each.
  const Case cases[] = {
      {"nothing", ViewOf(96, DisplayMode::Full), true, {}},
      {"date", with([](BarAccessView& v) { v.date = "12/26 (土)"; }), true, {{E::NameChange, kDateChild}}},
      {"track", with([](BarAccessView& v) { v.title = "Track Two"; }), false, {{E::NameChange, kTitleChild}}},
      {"position, due", with([](BarAccessView& v) { v.position = 84; }), true, {{E::ValueChange, kSeekChild}}},
      {"position, not due", with([](BarAccessView& v) { v.position = 84; }), false, {}},
      {"a part of a second", with([](BarAccessView& v) { v.position = 83.5; }), true, {}},
      {"to Compact", ViewOf(96, DisplayMode::Compact), false,
       {{E::Hide, 3}, {E::Hide, 4}, {E::Hide, 5}, {E::Hide, 6}, {E::Hide, 7}, {E::Hide, 8}}},
  };
  for (const Case& c : cases) EXPECT_EQ(AccessChanges(base, BarAccessRows(c.after), c.valueDue), c.events) << c.what;
  // The opposite direction: one more child fits, so one Show. The seek value is unchanged, so the
  // due flag adds nothing.
  const std::vector<AccessRow> icon = BarAccessRows(ViewOf(96, DisplayMode::Icon));
  EXPECT_EQ(AccessChanges(icon, BarAccessRows(ViewOf(96, DisplayMode::Compact)), true),
            (std::vector<AccessEvent>{{E::Show, kDateChild}}));
}

}  // namespace
}  // namespace velmora
