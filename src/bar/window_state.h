#pragma once
// The bar's saved place and width ("Load.stg"): Top, Left, Width in twips.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/number_text.h"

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

// Screen rectangles in pixels, right and bottom exclusive.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct MonitorArea {
  ScreenRect monitor;  // the whole monitor
  ScreenRect work;     // without the task bar and docked bars
};

struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Where a bar standing at `bar` must go so that someone can see and reach it:
// nullopt while it touches some monitor (a bar partly off the screen stays
// where it is). Off every monitor, it comes onto the work area of the nearest
// one, as little moved as it can be, its width and height kept; wider than
// that work area, it starts at its left edge. No monitor: nullopt.
std::optional<ScreenPoint> PlaceOnScreen(const ScreenRect& bar, std::span<const MonitorArea> monitors);

}  // namespace velmora
