#include "lock/lock_areas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// A message box's button over the box, the lock's password box over the
// lock, as the lock publishes them: top first.
const std::vector<LockArea> kStack = {
    {0xB0, 500, 350, 580, 375, 500, 350},  // the message box's OK
    {0xD0, 450, 300, 750, 420, 453, 325},  // the message box
    {0x20, 551, 372, 816, 390, 553, 374},  // the password box
    {0x10, 430, 368, 849, 432, 431, 369},  // the lock
};

std::uintptr_t WindowAt(const LockAreas& areas, int x, int y) {
  const std::optional<LockArea> hit = areas.At(x, y);
  return hit ? hit->window : 0;
}

TEST(LockAreas, APressGoesToTheTopmostAreaHoldingItAndNowhereOutside) {
  LockAreas areas;
  areas.Publish(kStack);
  const struct {
    int x, y;
    std::uintptr_t window;  // 0: none
  } cases[] = {
      {540, 360, 0xB0},  // the button, over the box and the lock
      {500, 350, 0xB0},  // its top left corner is inside
      {580, 360, 0xD0},  // its right edge is outside: the box
      {600, 380, 0xD0},  // the box over the password box
      {760, 380, 0x20},  // the password box beside the message box
      {815, 389, 0x20},
      {816, 389, 0x10},  // past the password box: the lock
      {430, 368, 0x10},
      {848, 431, 0x10},
      {849, 400, 0},  // right of the lock
      {600, 432, 0},  // below it
      {429, 400, 0},
      {-5, -5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowAt(areas, c.x, c.y), c.window) << c.x << "," << c.y;
  // What the hook needs to place a press in the window's client area.
  EXPECT_EQ(areas.At(760, 380), kStack[2]);
}

TEST(LockAreas, APublishingReplacesEveryAreaAndClearingLeavesNone) {
  LockAreas areas;
  areas.Publish(kStack);
  // The message box is gone: what stood over the lock no longer takes presses.
  areas.Publish(std::vector<LockArea>(kStack.begin() + 2, kStack.end()));
  EXPECT_EQ(WindowAt(areas, 540, 380), 0x10u);
  EXPECT_EQ(WindowAt(areas, 600, 380), 0x20u);
  EXPECT_EQ(WindowAt(areas, 540, 360), 0u);
  // The lock moved.
  areas.Publish(std::vector<LockArea>{{0x10, 0, 0, 419, 64, 1, 1}});
  EXPECT_EQ(WindowAt(areas, 600, 380), 0u);
  EXPECT_EQ(WindowAt(areas, 10, 10), 0x10u);
  areas.Clear();
  for (const auto& p : {std::pair{10, 10}, std::pair{600, 380}, std::pair{540, 380}})
    EXPECT_EQ(WindowAt(areas, p.first, p.second), 0u);
}

TEST(LockAreas, MoreAreasThanSlotsKeepsTheTopmostOnes) {
  std::vector<LockArea> many;
  for (int i = 0; i < static_cast<int>(LockAreas::kSlots) + 3; ++i)
    many.push_back({static_cast<std::uintptr_t>(i + 1), i * 10, 0, i * 10 + 10, 10, i * 10, 0});
  LockAreas areas;
  areas.Publish(many);
  EXPECT_EQ(WindowAt(areas, 5, 5), 1u);
  EXPECT_EQ(WindowAt(areas, static_cast<int>(LockAreas::kSlots - 1) * 10 + 5, 5), LockAreas::kSlots);
  EXPECT_EQ(WindowAt(areas, static_cast<int>(LockAreas::kSlots) * 10 + 5, 5), 0u);
}

// The hook reads while the lock's thread moves the lock: every answer is
// one whole area as published, never the window of one with the place of
// another.
TEST(LockAreas, AReaderBesideAWriterSeesOnlyWholeAreas) {
  LockAreas areas;
  const LockArea a{0xA, 0, 0, 100, 100, 1, 1}, b{0xB, 0, 0, 200, 50, 2, 2};
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200000; ++i) areas.Publish(std::vector<LockArea>{i % 2 ? a : b});
    done = true;
  });
  int torn = 0, seen = 0;
  while (!done) {
    if (const std::optional<LockArea> hit = areas.At(10, 10)) {
      ++seen;
      torn += !(*hit == a || *hit == b);
    }
  }
  writer.join();
  EXPECT_EQ(torn, 0) << "of " << seen;
}

}  // namespace
}  // namespace velmora
