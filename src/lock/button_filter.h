#pragma once
// Which mouse buttons and wheel turns the lock lets through while it is up:
// only those over a window of the lock's own. A press anywhere else (a
// program that keeps its window over the lock) reaches no one, and so does
// its release; a press that passed always gets its release, wherever the
// pointer is by then, else the window that took the press would see the
// button held for good. The pointer's moves always pass.
#include <array>
#include <cstdint>

namespace velmora {

enum class PointerAction : std::uint8_t { Move, Press, Release, Wheel };

struct PointerEvent {
  PointerAction action = PointerAction::Move;
  int button = 0;          // Press, Release: one of ButtonFilter's buttons
  bool overOurs = true;    // the window under the pointer is the lock's own
};

enum class PointerVerdict : std::uint8_t {
  Pass,
  Swallow,
  // Keep it from everyone, and take the keyboard back to the lock: the press
  // was meant for a window not the lock's.
  TakeBack,
};

class ButtonFilter {
 public:
  static constexpr int kLeft = 0, kRight = 1, kMiddle = 2, kX1 = 3, kX2 = 4, kButtons = 5;

  PointerVerdict Decide(const PointerEvent& e);
  // Forgets every press: a button already down went to its window, and its
  // release follows it there.
  void Reset() { buttons_.fill(State::Up); }

 private:
  enum class State : std::uint8_t { Up, Passed, Kept };
  std::array<State, kButtons> buttons_{};
};

}  // namespace velmora
