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

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between two rectangles on one axis; 0 when they overlap on it.
std::int64_t Gap(int lowA, int highA, int lowB, int highB) {
  if (highA <= lowB) return std::int64_t{lowB} - highA;
  if (highB <= lowA) return std::int64_t{lowA} - highB;
  return 0;
}

std::int64_t SquaredDistance(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t dx = Gap(a.left, a.right, b.left, b.right), dy = Gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy;
}

// The start on one axis that keeps `low` as near as it can be while the
// length fits inside [areaLow, areaHigh); a longer one starts at areaLow.
int Fit(int low, std::int64_t length, int areaLow, int areaHigh) {
  const std::int64_t highest = std::int64_t{areaHigh} - length;
  if (highest < areaLow) return areaLow;
  return static_cast<int>(std::clamp<std::int64_t>(low, areaLow, highest));
}

}  // namespace

std::optional<ScreenPoint> PlaceOnScreen(const ScreenRect& bar, std::span<const MonitorArea> monitors) {
  if (monitors.empty()) return std::nullopt;
  for (const MonitorArea& m : monitors) {
    if (Overlaps(bar, m.monitor)) return std::nullopt;
  }
  const MonitorArea* nearest = &monitors.front();
  for (const MonitorArea& m : monitors) {
    if (SquaredDistance(bar, m.monitor) < SquaredDistance(bar, nearest->monitor)) nearest = &m;
  }
  const ScreenRect& work = nearest->work;
  return ScreenPoint{Fit(bar.left, std::int64_t{bar.right} - bar.left, work.left, work.right),
                     Fit(bar.top, std::int64_t{bar.bottom} - bar.top, work.top, work.bottom)};
}

}  // namespace velmora
