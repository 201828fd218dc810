#include "lock/key_filter.h"

namespace velmora {

namespace {

bool IsWindowsKey(int vk) { return vk == KeyFilter::kLeftWin || vk == KeyFilter::kRightWin; }

bool Blocked(const KeyEvent& e) {
  switch (e.vk) {
    case KeyFilter::kTab: return e.alt;
    case KeyFilter::kEscape: return e.alt || e.ctrl;
    case KeyFilter::kLeftWin: case KeyFilter::kRightWin: return true;
    default: return false;
  }
}

}  // namespace

bool KeyFilter::WindowsKeyDown() const {
  return keys_[kLeftWin] != State::Up || keys_[kRightWin] != State::Up;
}

KeyVerdict KeyFilter::Decide(const KeyEvent& e) {
  if (e.vk < 0 || e.vk >= kKeys) return KeyVerdict::Pass;
  State& key = keys_[static_cast<std::size_t>(e.vk)];
  if (e.ours) {
    // The system sees these: they count as passed.
    key = e.down ? State::Passed : State::Up;
    return KeyVerdict::Pass;
  }
  if (!e.down) {
    // Alt may be let go before Tab: the release follows its press, not the
    // state of the modifiers.
    const State was = key;
    key = State::Up;
    if (was == State::Kept) return KeyVerdict::Swallow;
    // A Windows key's release whose press the system saw, or whose press came
    // before the filter and went unseen.
    if (IsWindowsKey(e.vk)) return KeyVerdict::ReleaseQuietly;
    return KeyVerdict::Pass;
  }
  // Whatever another window holds the front for, it gets no keys. A repeat
  // of a press that passed is kept too, and the press's release still
  // passes; a new press is kept up to its release.
  if (e.elsewhere) {
    if (key == State::Up) key = State::Kept;
    return KeyVerdict::TakeBack;
  }
  // A held key repeats: once kept, kept until it is released.
  if (key == State::Kept) return KeyVerdict::Swallow;
  if (key == State::Passed) {
    // Its release will pass; only this repeat may be one of the shortcuts
    // (Tab held, then Alt).
    return Blocked(e) || WindowsKeyDown() ? KeyVerdict::Swallow : KeyVerdict::Pass;
  }
  if (Blocked(e) || WindowsKeyDown()) {
    key = State::Kept;
    return KeyVerdict::Swallow;
  }
  key = State::Passed;
  return KeyVerdict::Pass;
}

}  // namespace velmora
