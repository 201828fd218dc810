#include "bar/display_mode.h"

#include <cmath>
#include <limits>

namespace velmora {

const std::array<ModeRow, 4> kModes = {{
    {DisplayMode::Icon, "mnuIconMode", "アイコンモード(&I)", 390},
    {DisplayMode::Compact, "mnuCompactMode", "コンパクトモード(&M)", 2055},
    {DisplayMode::Normal, "mnuNormalMode", "ノーマルモード(&N)", 3615},
    {DisplayMode::Full, "mnuFullMode", "フルモード(&F)", 6525},
}};

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kDefaultDpi = 96;

// A screen never reports a DPI below 1; guard the division anyway.
int SaneDpi(int dpi) { return dpi > 0 ? dpi : kDefaultDpi; }

}  // namespace

const ModeRow& RowOf(DisplayMode mode) {
  for (const ModeRow& row : kModes) {
    if (row.mode == mode) return row;
  }
  return kModes.back();  // unreachable for a valid enumerator
}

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

std::optional<DisplayMode> ModeForPixelWidth(int widthPx, int dpi) {
  for (const ModeRow& row : kModes) {
    if (TwipsToPixels(row.width, dpi) == widthPx) return row.mode;
  }
  return std::nullopt;
}

DisplayMode DoubleClickTarget(int widthPx, int dpi) {
  return widthPx == TwipsToPixels(RowOf(DisplayMode::Icon).width, dpi) ? DisplayMode::Full
                                                                      : DisplayMode::Icon;
}

}  // namespace velmora
