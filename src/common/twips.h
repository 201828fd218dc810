#pragma once
// Twips (1440 to the inch) are the unit of every place and size the program
// keeps; pixels are what the window manager takes.

namespace velmora {

// Twips to whole pixels at `dpi` (1440 / dpi twips per pixel), rounding half away from zero.
int TwipsToPixels(double twips, int dpi);
double PixelsToTwips(int pixels, int dpi);

}  // namespace velmora
