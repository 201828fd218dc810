#pragma once
// The bar from the keyboard alone: which keys move the focus along the
// strip, press the focused control or open its right-button menu, and where
// the focus may stand. F5 and F7 stay with DispatchKey.
#include <array>
#include <optional>
#include <span>

#include "bar/bar_accessible.h"

namespace velmora {

enum class BarKey : std::uint8_t { Next, Previous, Press, ContextMenu };

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false;
};

// Virtual-key codes, as the system numbers them.
inline constexpr int kVkTab = 0x09, kVkReturn = 0x0D, kVkSpace = 0x20, kVkLeft = 0x25, kVkRight = 0x27,
                     kVkApps = 0x5D, kVkF10 = 0x79;

// nullopt: the bar ignores the key, as it does every key not named here.
std::optional<BarKey> BarKeyOf(int keyCode, KeyModifiers held);

// The controls the focus stops on, by child number (BarChild): every one a
// click or a right-click reaches. The seek bar wants a pointer's place.
inline constexpr int kFocusStops = kTitleChild;

// Which stops show in `rows` (BarAccessRows), child 1 first.
std::array<bool, kFocusStops> ShownStops(const std::vector<AccessRow>& rows);

// `shown[i]` tells whether child i + 1 shows in the bar's width now. The next
// (step +1) or previous (-1) shown stop from `from`, round the strip.
int StepFocus(int from, int step, std::span<const bool> shown);

// Where the focus stands once `shown` holds: where it was, or the logo when
// the mode hid that control.
int KeptFocus(int focus, std::span<const bool> shown);

// What Shift+F10 or the context-menu key gives on a child: the right button
// going down on the control that takes it there, for the dispatch to judge
// (a control without a right-button menu gets nothing from it).
std::optional<BarPress> ContextPressOf(int child);

}  // namespace velmora
