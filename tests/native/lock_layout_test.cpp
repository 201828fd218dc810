/*
 * Checks that a point finds the right lock control and that a control's id leads to its row in the
 * control table.
 */
#include "lock/lock_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

TEST(LockHitTest, FindsTheFrontMostControlAndTheBackgroundBehindThem) {
  using C = LockControl;
  // Right and bottom edges lie outside: x 479 still hits Pic1ICON while 480 falls through to
  // DummyL, and the outermost area ends before x 6255 and y 975.
  const struct {
    double x, y;
    std::optional<LockControl> hit;
  } cases[] = {
      {130, 70, C::Pic1ICON},          {479, 419, C::Pic1ICON},     {480, 419, C::DummyL},
      {700, 100, C::PassL},            {1800, 50, C::PasswordTxt},  {5880, 60, C::EL},
      {6134, 299, C::EL},              {6134, 300, C::DummyL},      {5880, 360, C::ScreanSverL},
      // The icon lies in front of the message label that reaches under it.
      {6000, 480, C::ScreanSverL},     {5879, 480, C::MessageL},
      {700, 500, C::Label1},           {2000, 500, C::MessageL},    {3000, 800, C::StatusL},
      {0, 0, C::DummyL},               {6254, 974, C::DummyL},      {6255, 0, std::nullopt},
      {0, 975, std::nullopt},          {-1, 10, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LockHitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(LockLayout, RowsAreIndexedByTheirControl) {
  // Addresses are compared, so RowOf must return the table's own row, not a copy or an equal row
  // elsewhere.
  for (const LockControlRow& row : kLockControls) EXPECT_EQ(&RowOf(row.id), &row) << row.name;
}

}  // namespace
}  // namespace velmora
