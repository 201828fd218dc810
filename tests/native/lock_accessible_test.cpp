#include "lock/lock_accessible.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

using R = AccessRole;

struct Want {
  const char* name;
  AccessRole role;
  std::uint32_t state;
  const char* action;
  AccessRect rect;
};

void ExpectRows(const std::vector<AccessRow>& rows, const std::vector<Want>& want, int dpi) {
  // The assert leaves this helper on a size mismatch, so the loop can't index past the shorter
  // list; the calling test goes on with its next dpi.
  ASSERT_EQ(rows.size(), want.size()) << dpi;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const AccessRow& row = rows[i];
    EXPECT_EQ(row.name, want[i].name) << dpi << " child " << i + 1;
    EXPECT_EQ(row.role, want[i].role) << dpi << " child " << i + 1;
    EXPECT_EQ(row.state, want[i].state) << dpi << " child " << i + 1;
    EXPECT_EQ(row.action, want[i].action) << dpi << " child " << i + 1;
    EXPECT_EQ(row.rect, want[i].rect) << dpi << " child " << i + 1;
    EXPECT_EQ(row.value, "") << dpi << " child " << i + 1;  // nothing of the lock has a value to tell
  }
}

TEST(LockAccessRows, NameEachControlAUserDealsWithInReadingOrderAtEveryDpi) {
  LockAccessView view;
  view.message = "ただいま離席中";
  view.status = "パスワードが違います";
  const char* const message = "ただいま離席中";
  const char* const status = "パスワードが違います";
  // The 144 dpi rectangles are written out because no one rounding rule derives them from the 96
  // dpi ones: 27 × 1.5 = 40.5 is expected as 40, yet 3 × 1.5 = 4.5 as 5.
  const struct {
    int dpi;
    std::vector<Want> rows;
  } cases[] = {
      {96,
       {{message, R::StaticText, kAccessNone, "", {120, 27, 409, 44}},
        {"パスワード", R::Text, kAccessProtected, "", {120, 3, 385, 21}},
        {"解除", R::PushButton, kAccessNone, "押す", {392, 4, 409, 20}},
        {"スクリーンセイバー起動", R::PushButton, kAccessNone, "押す", {392, 24, 409, 40}},
        {status, R::StaticText, kAccessNone, "", {8, 48, 409, 65}}}},
      {144,
       {{message, R::StaticText, kAccessNone, "", {180, 40, 614, 66}},
        {"パスワード", R::Text, kAccessProtected, "", {180, 5, 578, 32}},
        {"解除", R::PushButton, kAccessNone, "押す", {588, 6, 614, 30}},
        {"スクリーンセイバー起動", R::PushButton, kAccessNone, "押す", {588, 36, 614, 60}},
        {status, R::StaticText, kAccessNone, "", {12, 72, 614, 98}}}},
  };
  for (const auto& c : cases) {
    view.dpi = c.dpi;
    ExpectRows(LockAccessRows(view), c.rows, c.dpi);
  }
}

TEST(LockPressOf, OnlyTheTwoIconsPressAndTheyPressThemselves) {
  // The index is the child number. 0 stands before the first row and 6 after the fifth, and both
  // must answer nullopt; 3 and 4 are the push buttons of the rows above.
  const std::optional<LockControl> want[] = {std::nullopt, std::nullopt, std::nullopt, LockControl::EL,
                                             LockControl::ScreanSverL, std::nullopt, std::nullopt};
  for (int child = 0; child <= 6; ++child) EXPECT_EQ(LockPressOf(child), want[child]) << child;
}

// The alert after a wrong password names a child: it must be the one that
// reads the status line, and a control with no child of its own names none.
TEST(LockChildOf, NamesTheChildThatTellsOfEachControl) {
  LockAccessView view;
  view.message = "m";
  view.status = "パスワードが違います";
  const std::vector<AccessRow> rows = LockAccessRows(view);
  ASSERT_EQ(LockChildOf(LockControl::StatusL), 5);
  EXPECT_EQ(rows[4].name, view.status);
  const struct {
    LockControl id;
    int child;
  } cases[] = {{LockControl::MessageL, 1}, {LockControl::PasswordTxt, 2}, {LockControl::EL, 3},
               {LockControl::ScreanSverL, 4}, {LockControl::StatusL, 5}, {LockControl::Pic1ICON, 0},
               {LockControl::PassL, 0}, {LockControl::Label1, 0}, {LockControl::DummyL, 0}};
  for (const auto& c : cases) EXPECT_EQ(LockChildOf(c.id), c.child) << static_cast<int>(c.id);
  for (LockControl pressed : {LockControl::EL, LockControl::ScreanSverL})
    EXPECT_EQ(LockPressOf(LockChildOf(pressed)), pressed);
}

}  // namespace
}  // namespace velmora
