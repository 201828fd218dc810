#pragma once
// Where the lock's own windows stand on the screen, for the low-level mouse
// hook. The lock's thread publishes them whenever one shows or moves; the
// hook, on a thread of its own, decides every press from them alone. Asking
// the window manager which window is under the pointer instead is a trip to
// it that, while it is busy, can outlast the time the system gives a hook,
// and the system then lets the button through to whatever window is there.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace velmora {

struct LockArea {
  std::uintptr_t window = 0;                     // the window a press here is handed to
  int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels; right and bottom lie outside
  int clientX = 0, clientY = 0;                  // its client area's top left corner on the screen
  friend bool operator==(const LockArea&, const LockArea&) = default;
};

class LockAreas {
 public:
  static constexpr std::size_t kSlots = 12;

  // Replaces every area, the topmost window first (a child before its
  // parent); what does not fit is left out. On the lock's thread.
  void Publish(std::span<const LockArea> topFirst);
  void Clear() { Publish({}); }
  // The first published area that holds the point. From any thread.
  std::optional<LockArea> At(int x, int y) const;

 private:
  // A sequence lock per slot: odd while the slot is being written, so a
  // reader that saw the count change reads the slot again.
  struct Slot {
    std::atomic<std::uint32_t> seq{0};
    std::atomic<std::uintptr_t> window{0};
    std::atomic<int> left{0}, top{0}, right{0}, bottom{0}, clientX{0}, clientY{0};
  };
  static void Write(Slot& slot, const LockArea& area);
  static std::optional<LockArea> Read(const Slot& slot);

  std::array<Slot, kSlots> slots_;
};

}  // namespace velmora
