#include "lock/button_filter.h"

namespace velmora {

PointerVerdict ButtonFilter::Decide(const PointerEvent& e) {
  switch (e.action) {
    case PointerAction::Move:
      return PointerVerdict::Pass;
    case PointerAction::Wheel:
      return e.overOurs ? PointerVerdict::Pass : PointerVerdict::Swallow;
    case PointerAction::Press:
    case PointerAction::Release:
      break;
  }
  if (e.button < 0 || e.button >= kButtons) return e.overOurs ? PointerVerdict::Pass : PointerVerdict::Swallow;
  State& button = buttons_[static_cast<std::size_t>(e.button)];
  if (e.action == PointerAction::Release) {
    const State was = button;
    button = State::Up;
    // A release whose press came before the filter went to its window too.
    return was == State::Kept ? PointerVerdict::Swallow : PointerVerdict::Pass;
  }
  // Pressed again before its release came (one went missing): it goes with
  // what it is pressed over now.
  button = e.overOurs ? State::Passed : State::Kept;
  return e.overOurs ? PointerVerdict::Pass : PointerVerdict::TakeBack;
}

}  // namespace velmora
