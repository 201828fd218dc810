#pragma once
// A rectangle on the screen in pixels, right and bottom exclusive: what the
// window manager's rectangles become in the portable rules.

namespace velmora {

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
  int x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// One monitor as the system lays it out.
struct MonitorArea {
  ScreenRect monitor;  // the whole monitor
  ScreenRect work;     // without the task bar and docked bars
};

}  // namespace velmora
