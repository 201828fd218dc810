#pragma once
// What becomes of the mouse buttons and the wheel while the lock is up. No
// button reaches the system: the window it lands on is chosen again after
// the hook has looked (when the message is queued and when it is read), so
// another program that keeps raising its window over the lock would still
// get clicks meant for the lock. A press over a window of the lock's own is
// handed to that window directly instead, and its release goes where the
// press went, wherever the pointer is by then; a press over any other window
// reaches no one, nor does its release, and the lock takes the keyboard
// back. The wheel has nothing to turn in the lock. The pointer's moves pass.
// A release whose press never came this way passes only for a button that
// was down when the lock began (the system saw that press); any other is
// kept: under Wine a release read by another program can come before its
// press, which is on its way from the lock's own.
#include <array>
#include <cstdint>

namespace velmora {

enum class PointerAction : std::uint8_t { Move, Press, Release, Wheel };

struct PointerEvent {
  PointerAction action = PointerAction::Move;
  int button = 0;        // Press, Release: one of ButtonFilter's buttons
  bool overOurs = true;  // the window under the pointer is the lock's own
};

enum class PointerVerdict : std::uint8_t {
  Pass,
  Swallow,
  // Keep it from everyone, and take the keyboard back to the lock: the press
  // was meant for a window not the lock's.
  TakeBack,
  // Keep it from the system and give it to the lock's window: a press to the
  // one under the pointer, a release to the one its press went to.
  HandOver,
};

class ButtonFilter {
 public:
  static constexpr int kLeft = 0, kRight = 1, kMiddle = 2, kX1 = 3, kX2 = 4, kButtons = 5;

  PointerVerdict Decide(const PointerEvent& e);
  // Forgets every press. The buttons `downNow` holds are down already: their
  // presses went to the system, and their releases follow them there.
  void Reset(const std::array<bool, kButtons>& downNow = {});

 private:
  enum class State : std::uint8_t { Up, HandedOver, Kept, DownBefore };
  std::array<State, kButtons> buttons_{};
};

}  // namespace velmora
