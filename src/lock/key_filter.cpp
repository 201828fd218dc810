#include "lock/key_filter.h"

namespace velmora {

namespace {

bool Blocked(const KeyEvent& e) {
  switch (e.vk) {
    case KeyFilter::kTab: return e.alt;
    case KeyFilter::kEscape: return e.alt || e.ctrl;
    case KeyFilter::kLeftWin: case KeyFilter::kRightWin: return true;
    default: return false;
  }
}

}  // namespace

bool KeyFilter::Swallow(const KeyEvent& e) {
  if (e.vk < 0 || e.vk >= static_cast<int>(held_.size())) return false;
  const auto key = static_cast<std::size_t>(e.vk);
  if (!e.down) {
    // Alt may be let go before Tab: the release follows its press, not the
    // state of the modifiers.
    const bool kept = held_.test(key);
    held_.reset(key);
    return kept;
  }
  // A held key repeats: once kept, kept until it is released.
  if (held_.test(key)) return true;
  if (!Blocked(e)) return false;
  held_.set(key);
  return true;
}

}  // namespace velmora
