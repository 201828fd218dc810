#include "common/twips.h"

#include <cmath>
#include <limits>

namespace velmora {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kDefaultDpi = 96;

// A screen never reports a DPI below 1; guard the division anyway.
int SaneDpi(int dpi) { return dpi > 0 ? dpi : kDefaultDpi; }

}  // namespace

int TwipsToPixels(double twips, int dpi) {
  double pixels = std::round(twips * SaneDpi(dpi) / kTwipsPerInch);  // half away from zero
  if (std::isnan(pixels)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  if (pixels < kMin) return std::numeric_limits<int>::min();
  if (pixels > kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(pixels);
}

double PixelsToTwips(int pixels, int dpi) { return pixels * kTwipsPerInch / SaneDpi(dpi); }

}  // namespace velmora
