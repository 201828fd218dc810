#pragma once
// Fonts sized in points for a given DPI, as every window of the program makes them.
#include <windows.h>

namespace velmora {

// `centiPoints` is the size in hundredths of a point (825 for 8.25 pt);
// `pitchAndFamily` as CreateFontW takes it. The caller deletes the font.
HFONT CreatePointFont(int centiPoints, int dpi, int weight, DWORD pitchAndFamily, const wchar_t* face,
                      DWORD charset = SHIFTJIS_CHARSET);

}  // namespace velmora
