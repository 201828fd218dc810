#include "platform/font_win.h"

namespace velmora {

HFONT CreatePointFont(int centiPoints, int dpi, int weight, DWORD pitchAndFamily, const wchar_t* face,
                      DWORD charset) {
  // A negative height asks for the character height, as point sizes mean it.
  return CreateFontW(-MulDiv(centiPoints, dpi, 7200), 0, 0, 0, weight, FALSE, FALSE, FALSE, charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

}  // namespace velmora
