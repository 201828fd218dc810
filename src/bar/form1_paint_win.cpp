// How the bar looks: its pictures and fonts, the band and every visible
// control of the layout table drawn over it.
#include "bar/form1_win.h"

#include "platform/font_win.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"
#include "resource.h"

namespace velmora {

namespace {

COLORREF ColourOf(std::uint32_t c) {
  if (c == kSystemWindow) return GetSysColor(COLOR_WINDOW);
  return static_cast<COLORREF>(c);
}

int ArtIndex(Art art) { return static_cast<int>(art) - 1; }

}  // namespace

// Only the first paint needs the pictures, not the show: loading them after it
// shows the bar sooner (start-up is measured to the first visible window).
void Form1::LoadPictures() {
  if (band_) return;
  HINSTANCE inst = GetModuleHandleW(nullptr);
  bigIcon_ = static_cast<HICON>(LoadImageW(inst, MAKEINTRESOURCEW(IDI_VELMORA), IMAGE_ICON, 32, 32, 0));
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  band_ = static_cast<HBITMAP>(LoadImageW(inst, MAKEINTRESOURCEW(IDB_BAND), IMAGE_BITMAP, 0, 0, 0));
  const int artIds[] = {IDB_SCREENSAVER, IDB_LOCK, IDB_CLIP, IDB_LOGO, IDB_NOTE_BLACK, IDB_NOTE_BLUE};
  for (size_t i = 0; i < std::size(artIds); ++i)
    art_[i] = static_cast<HBITMAP>(LoadImageW(inst, MAKEINTRESOURCEW(artIds[i]), IMAGE_BITMAP, 0, 0, 0));
}

void Form1::CreateFonts() {
  if (dateFont_) DeleteObject(dateFont_);
  if (musicFont_) DeleteObject(musicFont_);
  dateFont_ = CreatePointFont(900, dpi_, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
  musicFont_ = CreatePointFont(825, dpi_, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"MS UI Gothic");
}

void Form1::PaintControl(HDC dc, const ControlRow& row) {
  const PixelRect r = ControlRectPx(row, dpi_);
  RECT rc{r.left, r.top, r.right, r.bottom};
  if (row.back != kTransparent) {
    HBRUSH brush = CreateSolidBrush(ColourOf(row.back));
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
  }
  // Pictures keep their size in inches: scale them with the screen, within the control.
  if (row.art != Art::None) DrawPicture(dc, art_[static_cast<size_t>(ArtIndex(row.art))], rc, dpi_);
  DrawLabelText(dc, row.font == Font::Music ? musicFont_ : dateFont_,
                Wide(captions_[static_cast<size_t>(Index(row.id))]), rc, DT_CENTER);
}

void Form1::Paint(HDC target) {
  // Only the invalid part is drawn: the tick's blink repaints one icon, not the strip.
  PaintBuffered(target, [this](HDC dc, const RECT& area) {
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const SIZE band = BitmapSize(band_);
    DrawBitmap(dc, band_, 0, 0, MulDiv(band.cx, dpi_, 96), MulDiv(band.cy, dpi_, 96));
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
      if (!ControlVisible(it->id)) continue;
      const PixelRect r = ControlRectPx(*it, dpi_);
      const RECT rc{r.left, r.top, r.right, r.bottom};
      RECT overlap;
      if (IntersectRect(&overlap, &rc, &area)) PaintControl(dc, *it);
    }
    PaintFocus(dc);
  });
}

}  // namespace velmora
