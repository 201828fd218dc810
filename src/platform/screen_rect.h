#pragma once
// A rectangle on the screen in pixels, right and bottom exclusive: what the
// window manager's rectangles become in the portable rules.

namespace velmora {

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace velmora
