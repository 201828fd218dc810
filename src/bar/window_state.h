#pragma once
// The bar's saved place and width ("Load.stg"): Top, Left, Width in twips.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "platform/screen_rect.h"

namespace velmora {

inline constexpr const char* kWindowStateFile = "Load.stg";

struct WindowState {
  float top = 0;
  float left = 0;
  float width = 6525;
};

// Applies Top, Left, Width in that order and stops silently at the first
// missing line or non-number; what was read before stays. `lines` is nullopt
// for a missing file. Extra lines are ignored.
WindowState ParseWindowState(const std::optional<std::vector<std::string>>& lines,
                             const NumberFormat& fmt);
std::vector<std::string> FormatWindowState(const WindowState& state, const NumberFormat& fmt);

// Where a bar standing at `bar`, its logo (the one handle for dragging and
// the main menu) at `logo`, must go so that someone can reach it: nullopt
// while it stays. It stays while it lies wholly on some monitor, or while
// the middle of its logo lies on some monitor's work area (a bar partly off
// an edge, half its logo or more on the screen). Otherwise it comes wholly onto
// the work area of the monitor it reaches by the shortest move, its width
// and height kept; wider than that work area, it starts at its left edge.
// No monitor: nullopt.
std::optional<ScreenPoint> PlaceOnScreen(const ScreenRect& bar, const ScreenRect& logo,
                                         std::span<const MonitorArea> monitors);

}  // namespace velmora
