/*
 * Ties each display mode to a bar width and works the mode back out from the window's pixel width.
 * The widths in kModes have to stay distinct after conversion, or the earlier row wins.
 */
#include "bar/display_mode.h"

namespace velmora {

const std::array<ModeRow, 4> kModes = {{
    {DisplayMode::Icon, "mnuIconMode", "アイコンモード(&I)", 390},
    {DisplayMode::Compact, "mnuCompactMode", "コンパクトモード(&M)", 2055},
    {DisplayMode::Normal, "mnuNormalMode", "ノーマルモード(&N)", 3615},
    {DisplayMode::Full, "mnuFullMode", "フルモード(&F)", 6525},
}};

const ModeRow& RowOf(DisplayMode mode) {
  for (const ModeRow& row : kModes) {
    if (row.mode == mode) return row;
  }
  return kModes.back();  // unreachable for a valid enumerator
}

std::optional<DisplayMode> ModeForPixelWidth(int widthPx, int dpi) {
  for (const ModeRow& row : kModes) {
    if (TwipsToPixels(row.width, dpi) == widthPx) return row.mode;
  }
  return std::nullopt;
}

DisplayMode DoubleClickTarget(int widthPx, int dpi) {
  // At 96 DPI Icon is 390 / 15 = 26 pixels: 26 gives Full, while 27, which matches no mode, gives
  // Icon.
  return widthPx == TwipsToPixels(RowOf(DisplayMode::Icon).width, dpi) ? DisplayMode::Full
                                                                      : DisplayMode::Icon;
}

}  // namespace velmora
