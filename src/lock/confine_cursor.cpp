#include "lock/confine_cursor.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

int ToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (value < kMin) return std::numeric_limits<int>::min();
  if (value > kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// A screen always has a positive factor; guard the division anyway.
double PositiveTwipsPerPixel(double tpp) { return tpp > 0 ? tpp : 15.0; }

}  // namespace

double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

ClipRect ClipRectOf(const LockGeometry& g) {
  const double tppx = PositiveTwipsPerPixel(g.tppx), tppy = PositiveTwipsPerPixel(g.tppy);
  const double b = RoundHalfEven((g.width - g.scaleWidth) / 2);
  const double left = RoundHalfEven((g.left + b) / tppx);
  const double top = RoundHalfEven((g.top + g.height - g.scaleHeight - b) / tppy);
  const double right = RoundHalfEven(g.scaleWidth / tppx + left);
  const double bottom = RoundHalfEven(g.scaleHeight / tppy + top);
  return {ToInt(left), ToInt(top), ToInt(right), ToInt(bottom)};
}

ClipPoint CentreOf(const ClipRect& r) {
  // Summed in 64 bits and floored, so a rectangle left of or above the
  // primary screen rounds the same way as one right of it.
  const auto floorHalf = [](long long a, long long b) {
    const long long sum = a + b;
    return static_cast<int>(sum >= 0 ? sum / 2 : -((-sum + 1) / 2));
  };
  return {floorHalf(r.left, r.right), floorHalf(r.top, r.bottom)};
}

}  // namespace velmora
