#include "lock/lock_areas.h"

namespace velmora {

void LockAreas::Write(Slot& slot, const LockArea& area) {
  constexpr auto r = std::memory_order_relaxed;
  const std::uint32_t seq = slot.seq.load(r);
  slot.seq.store(seq + 1, r);
  std::atomic_thread_fence(std::memory_order_release);
  slot.window.store(area.window, r);
  slot.left.store(area.left, r);
  slot.top.store(area.top, r);
  slot.right.store(area.right, r);
  slot.bottom.store(area.bottom, r);
  slot.clientX.store(area.clientX, r);
  slot.clientY.store(area.clientY, r);
  slot.seq.store(seq + 2, std::memory_order_release);
}

// A writer is three stores away from done; one caught in the middle of a
// slot for this long was preempted there, and the slot reads as empty
// rather than keep the hook waiting.
std::optional<LockArea> LockAreas::Read(const Slot& slot) {
  constexpr auto r = std::memory_order_relaxed;
  for (int tries = 0; tries < 1000; ++tries) {
    const std::uint32_t before = slot.seq.load(std::memory_order_acquire);
    if (before & 1u) continue;
    const LockArea area{slot.window.load(r),  slot.left.load(r),    slot.top.load(r),    slot.right.load(r),
                        slot.bottom.load(r), slot.clientX.load(r), slot.clientY.load(r)};
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot.seq.load(r) == before) return area;
  }
  return std::nullopt;
}

void LockAreas::Publish(std::span<const LockArea> topFirst) {
  std::size_t i = 0;
  for (; i < kSlots && i < topFirst.size(); ++i) Write(slots_[i], topFirst[i]);
  for (; i < kSlots; ++i)
    if (slots_[i].window.load(std::memory_order_relaxed) != 0) Write(slots_[i], LockArea{});
}

std::optional<LockArea> LockAreas::At(int x, int y) const {
  for (const Slot& slot : slots_) {
    const std::optional<LockArea> area = Read(slot);
    if (!area || area->window == 0) continue;
    if (x >= area->left && x < area->right && y >= area->top && y < area->bottom) return area;
  }
  return std::nullopt;
}

}  // namespace velmora
