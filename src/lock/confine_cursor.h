#pragma once
// Where the lock holds the pointer: its client area in screen pixels, worked
// out from the window's outer place and size and its client size in twips.
namespace velmora {

struct LockGeometry {
  double left = 0, top = 0, width = 0, height = 0;  // outer, twips
  double scaleWidth = 0, scaleHeight = 0;           // client, twips
  double tppx = 15, tppy = 15;                      // twips per pixel
};

struct ClipRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ClipRect&) const = default;
};

struct ClipPoint {
  int x = 0, y = 0;
  bool operator==(const ClipPoint&) const = default;
};

// Nearest whole number, a half going to the even one.
double RoundHalfEven(double value);

// The clip rectangle: one side border taken off the left, everything above
// the client area off the top (the bottom border assumed as wide as a side).
ClipRect ClipRectOf(const LockGeometry& g);

// Its middle, rounded down.
ClipPoint CentreOf(const ClipRect& r);

}  // namespace velmora
