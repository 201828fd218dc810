#pragma once
// The four display modes: nothing but the bar's outer width and a menu tick.
#include <array>
#include <optional>

#include "common/twips.h"

namespace velmora {

enum class DisplayMode { Icon, Compact, Normal, Full };

struct ModeRow {
  DisplayMode mode;
  const char* entry;    // menu entry name
  const char* caption;  // UTF-8
  int width;            // outer width, twips
};

inline constexpr int kBarHeightTwips = 390;
extern const std::array<ModeRow, 4> kModes;

const ModeRow& RowOf(DisplayMode mode);

// The mode whose width, rounded to pixels at `dpi`, equals the window's pixel
// width; nullopt for any other width. Comparing in pixels keeps a saved mode
// at screens where a mode width is not a whole number of pixels.
std::optional<DisplayMode> ModeForPixelWidth(int widthPx, int dpi);

// Double-click on the logo: Icon mode goes to Full, every other width to Icon.
DisplayMode DoubleClickTarget(int widthPx, int dpi);

}  // namespace velmora
