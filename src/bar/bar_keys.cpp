#include "bar/bar_keys.h"

namespace velmora {

std::optional<BarKey> BarKeyOf(int keyCode, KeyModifiers held) {
  // Ctrl and Alt chords belong to the system and to other programs.
  if (held.ctrl || held.alt) return std::nullopt;
  switch (keyCode) {
    case kVkTab: return held.shift ? BarKey::Previous : BarKey::Next;
    case kVkRight: return held.shift ? std::nullopt : std::optional(BarKey::Next);
    case kVkLeft: return held.shift ? std::nullopt : std::optional(BarKey::Previous);
    case kVkReturn:
    case kVkSpace: return held.shift ? std::nullopt : std::optional(BarKey::Press);
    case kVkF10: return held.shift ? std::optional(BarKey::ContextMenu) : std::nullopt;
    case kVkApps: return BarKey::ContextMenu;
    default: return std::nullopt;
  }
}

std::array<bool, kFocusStops> ShownStops(const std::vector<AccessRow>& rows) {
  std::array<bool, kFocusStops> shown{};
  for (size_t i = 0; i < shown.size() && i < rows.size(); ++i) shown[i] = (rows[i].state & kAccessInvisible) == 0;
  return shown;
}

namespace {
bool Shown(int child, std::span<const bool> shown) {
  return child >= 1 && child <= kFocusStops && static_cast<size_t>(child - 1) < shown.size() &&
         shown[static_cast<size_t>(child - 1)];
}
}  // namespace

int StepFocus(int from, int step, std::span<const bool> shown) {
  int at = KeptFocus(from, shown);
  for (int i = 0; i < kFocusStops; ++i) {
    at = (at - 1 + step + kFocusStops) % kFocusStops + 1;
    if (Shown(at, shown)) return at;
  }
  return kLogoChild;
}

int KeptFocus(int focus, std::span<const bool> shown) {
  // The logo shows in every mode: the focus always has somewhere to be.
  return Shown(focus, shown) ? focus : kLogoChild;
}

std::optional<BarPress> ContextPressOf(int child) {
  const auto press = PressOf(child);
  if (!press || child > kFocusStops) return std::nullopt;
  // On the control a right-click there lands on: the title's is the
  // transparent label over it.
  return BarPress{Input::ButtonDown, press->where, kRight};
}

}  // namespace velmora
