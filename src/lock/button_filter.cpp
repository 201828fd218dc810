#include "lock/button_filter.h"

namespace velmora {

void ButtonFilter::Reset(const std::array<bool, kButtons>& downNow) {
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i] = downNow[i] ? State::DownBefore : State::Up;
}

PointerVerdict ButtonFilter::Decide(const PointerEvent& e) {
  switch (e.action) {
    case PointerAction::Move: return PointerVerdict::Pass;
    case PointerAction::Wheel: return PointerVerdict::Swallow;
    case PointerAction::Press: case PointerAction::Release: break;
  }
  if (e.button < 0 || e.button >= kButtons) return PointerVerdict::Swallow;
  State& button = buttons_[static_cast<std::size_t>(e.button)];
  if (e.action == PointerAction::Release) {
    const State was = button;
    button = State::Up;
    switch (was) {
      case State::HandedOver: return PointerVerdict::HandOver;
      case State::Kept: return PointerVerdict::Swallow;
      // Its press came before the filter and reached the system: so does the
      // release, else the system would see the button held for good.
      case State::DownBefore: return PointerVerdict::Pass;
      case State::Up: break;
    }
    return PointerVerdict::Swallow;
  }
  // Pressed again before its release came (one went missing): it goes with
  // what it is pressed over now.
  button = e.overOurs ? State::HandedOver : State::Kept;
  return e.overOurs ? PointerVerdict::HandOver : PointerVerdict::TakeBack;
}

}  // namespace velmora
