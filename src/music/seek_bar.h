#pragma once
// The seek bar's arithmetic, in twips.
#include <optional>

namespace velmora {

inline constexpr int kSeekFillStopWidth = 15;  // the fill after the stop command

struct SeekTarget {
  float fillWidth;  // twips
  double position;  // seconds
};

// A pointer move at x over a track `width` wide. Seeks only with exactly the
// left button held (`buttons` == 1), a file open and the drag flag set, and
// only for 0 <= x <= width; positions outside are ignored, not clamped.
std::optional<SeekTarget> SeekAt(float x, float width, int buttons, bool fileOpen, bool dragging,
                                 double duration);

// The fill width for a position: the largest whole number of twips not above
// width * (position / duration), the ratio taken in single precision. A zero
// or invalid duration gives 0.
int FillWidth(double position, double duration, int width);

}  // namespace velmora
