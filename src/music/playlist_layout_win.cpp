// Where the playlist's controls are at the window's DPI.
#include "common/twips.h"
#include "music/playlist_layout.h"
#include "music/playlist_win.h"

namespace velmora {

namespace {
using namespace playlist_layout;

RECT Pixels(const Box& b, int dpi, int dx = 0) {
  return {TwipsToPixels(dx + b.left, dpi), TwipsToPixels(b.top, dpi), TwipsToPixels(dx + b.left + b.width, dpi),
          TwipsToPixels(b.top + b.height, dpi)};
}
}  // namespace

RECT Playlist::TitleRect() const { return Pixels(kTitle, dpi_); }
// kExitB is placed inside Title, so Title's left is added: 3960 - 240 = 3720 twips, 248 pixels at
// 96 DPI.
RECT Playlist::ExitRect() const { return Pixels(kExitB, dpi_, kTitle.left); }
RECT Playlist::ListRect() const { return Pixels(kMusicList, dpi_); }

// At 96 DPI Title spans -16 to 287, so the counter runs from -16 + 151 = 135 to 248 - 6 = 242.
RECT Playlist::ProgressRect() const {
  const RECT t = TitleRect(), e = ExitRect();
  return {t.left + (t.right - t.left) / 2, e.top, e.left - TwipsToPixels(kProgressGap, dpi_), e.bottom};
}

// dpi_ changes first, since the fonts and ListRect depend on it; the fonts come before the item
// height, which is measured from the new list font.
void Playlist::OnDpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  CreateFonts();
  SendMessageW(MusicList, LB_SETITEMHEIGHT, 0, ItemHeight());
  const RECT lr = ListRect();
  SetWindowPos(MusicList, nullptr, lr.left, lr.top, lr.right - lr.left, lr.bottom - lr.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

}  // namespace velmora
