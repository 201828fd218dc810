/*
 * Converts the bar's place to lines of text and back, and finds a new place for a bar that is out
 * of reach. Reading and writing share one line order (top, left, width), so they must change
 * together. PlaceOnScreen first looks for a reason to leave the bar alone, then takes the smallest
 * move into a monitor's work area.
 */
#include "bar/window_state.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmora {

WindowState ParseWindowState(const std::optional<std::vector<std::string>>& lines,
                             const NumberFormat& fmt) {
  WindowState state;
  if (!lines) return state;
  const std::array<float WindowState::*, 3> fields = {&WindowState::top, &WindowState::left,
                                                      &WindowState::width};
  for (std::size_t i = 0; i < fields.size() && i < lines->size(); ++i) {
    std::optional<float> value = ParseSingle((*lines)[i], fmt);
    if (!value) break;  // keep what was read; the rest keeps its default
    state.*fields[i] = *value;
  }
  return state;
}

std::vector<std::string> FormatWindowState(const WindowState& state, const NumberFormat& fmt) {
  return {FormatSingle(state.top, fmt), FormatSingle(state.left, fmt),
          FormatSingle(state.width, fmt)};
}

namespace {

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

bool Contains(const ScreenRect& r, std::int64_t x, std::int64_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The start on one axis that keeps `low` as near as it can be while the
// length fits inside [areaLow, areaHigh); a longer one starts at areaLow.
int Fit(int low, std::int64_t length, int areaLow, int areaHigh) {
  // In an area from 0 to 1920, a length of 300 can start at 1620 at most, so a low of 1800 becomes
  // 1620. Returning early when highest is below areaLow keeps the bounds in the order std::clamp
  // requires.
  const std::int64_t highest = std::int64_t{areaHigh} - length;
  if (highest < areaLow) return areaLow;
  return static_cast<int>(std::clamp<std::int64_t>(low, areaLow, highest));
}

}  // namespace

std::optional<ScreenPoint> PlaceOnScreen(const ScreenRect& bar, const ScreenRect& logo,
                                         std::span<const MonitorArea> monitors) {
  // A 24 px logo's middle is its 13th pixel.
  const std::int64_t midX = logo.left + (std::int64_t{logo.right} - logo.left) / 2;
  const std::int64_t midY = logo.top + (std::int64_t{logo.bottom} - logo.top) / 2;
  for (const MonitorArea& m : monitors) {
    // One monitor meeting either test is enough: the whole bar inside its full area, or the logo's
    // middle inside its work area.
    if (Inside(bar, m.monitor) || Contains(m.work, midX, midY)) return std::nullopt;
  }
  std::optional<ScreenPoint> best;
  std::int64_t bestMove = 0;
  for (const MonitorArea& m : monitors) {
    const ScreenPoint to{Fit(bar.left, std::int64_t{bar.right} - bar.left, m.work.left, m.work.right),
                         Fit(bar.top, std::int64_t{bar.bottom} - bar.top, m.work.top, m.work.bottom)};
    const std::int64_t dx = std::int64_t{to.x} - bar.left, dy = std::int64_t{to.y} - bar.top;
    // Squared distances order the moves without a root; on a tie the earlier monitor stays. With
    // no monitors, best stays empty.
    if (!best || dx * dx + dy * dy < bestMove) {
      best = to;
      bestMove = dx * dx + dy * dy;
    }
  }
  return best;
}

}  // namespace velmora
