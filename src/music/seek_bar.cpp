#include "music/seek_bar.h"

#include <cmath>

namespace velmora {

std::optional<SeekTarget> SeekAt(float x, float width, int buttons, bool fileOpen, bool dragging,
                                 double duration) {
  if (buttons != 1 || !fileOpen || !dragging) return std::nullopt;
  // A track with no width has no place to seek to (and x / width no value).
  if (!(width > 0)) return std::nullopt;
  // Written so that a NaN x fails too.
  if (!(x >= 0 && x <= width)) return std::nullopt;
  // The quotient is single precision, the product double.
  const float ratio = x / width;
  return SeekTarget{x, duration * static_cast<double>(ratio)};
}

int FillWidth(double position, double duration, int width) {
  if (width <= 0 || !(duration > 0) || std::isnan(position)) return 0;
  const double exact = position / duration;
  if (std::isnan(exact) || exact <= 0) return 0;
  // A position reported past the end: the fill never outgrows its track.
  // Clamping first also keeps the float conversion in range.
  if (exact >= 1) return width;
  const float ratio = static_cast<float>(exact);
  // Exact in double for any int width and a 24-bit ratio; the floor of a
  // value in [0, width] fits an int.
  return static_cast<int>(std::floor(static_cast<double>(width) * static_cast<double>(ratio)));
}

}  // namespace velmora
