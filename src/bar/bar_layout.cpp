/*
 * Holds the bar's layout in twips and converts it to client pixels. HitTest returns the first row
 * that contains the point, so a row's place in the table decides which of two overlapping controls
 * gets the mouse: DummuLabel1 has to stay ahead of MusicL, since the player menu's dispatch row
 * names DummuLabel1. The accessible rows look controls up through RowOf and, like hit-testing,
 * take their pixels from ControlRectPx, so both follow the same geometry.
 */
#include "bar/bar_layout.h"

#include "bar/display_mode.h"

namespace velmora {

namespace {
using K = ControlKind;
using P = Pointer;
// Shared by LengthF and LengthB, which start at the same left and top, so the hint is the same
// whichever of them is in front.
constexpr const char* kSeekTip = "クリックで曲の位置を指定";
}  // namespace

// Front to back; picture boxes lie over labels.
const std::array<ControlRow, kControlCount> kBarControls = {{
    {ControlId::Picture1, "Picture1", K::Picture, 3240, 60, 255, 240, kBlack, Art::ScreenSaver, nullptr, Font::None, "スクリーンセイバー起動", P::Hand},
    {ControlId::EL, "EL", K::Picture, 2880, 60, 255, 240, kBlack, Art::Lock, nullptr, Font::None, "ZARI VEVO", P::Hand},
    {ControlId::CBC, "CBC", K::Picture, 2520, 65, 255, 240, kBlack, Art::Clip, nullptr, Font::None, "クリップボードコピー", P::Hand},
    {ControlId::Pic1, "Pic1", K::Picture, 0, 0, 360, 360, kBlack, Art::Logo, nullptr, Font::None, nullptr, P::Arrow},
    {ControlId::BGML, "BGML", K::Picture, 2160, 60, 255, 240, kSystemWindow, Art::NoteBlack, nullptr, Font::None, "", P::Hand},
    {ControlId::BGML2, "BGML2", K::Picture, 2160, 60, 255, 240, kSystemWindow, Art::NoteBlue, nullptr, Font::None, "", P::Hand},
    {ControlId::LineL4, "LineL4", K::Label, 3600, 0, 15, 375, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::MLightL2, "MLightL2", K::Label, 1920, 60, 15, 255, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::DummuLabel1, "DummuLabel1", K::Label, 3720, 150, 2655, 165, kTransparent, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::LL, "LL", K::Label, 380, 0, 15, 375, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::PLightL4, "PLightL4", K::Label, 3720, 60, 2655, 15, kDarkGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::PLightL1, "PLightL1", K::Label, 6375, 60, 15, 255, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::PLightL3, "PLightL3", K::Label, 3720, 300, 2655, 15, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::PLightL2, "PLightL2", K::Label, 3720, 60, 15, 255, kGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::MLightL4, "MLightL4", K::Label, 480, 60, 15, 255, kGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::MLightL1, "MLightL1", K::Label, 480, 300, 1445, 15, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::LineL3, "LineL3", K::Label, 2040, 0, 15, 375, kLightGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::MusicL, "MusicL", K::Label, 3720, 150, 2655, 195, kTransparent, Art::None, kMusicLabelInitial, Font::Music, "BGM Label", P::Default},
    {ControlId::DateL, "DateL", K::Label, 480, 105, 1455, 165, kTransparent, Art::None, kDateLabelInitial, Font::Date, "Date", P::Default},
    {ControlId::LengthF, "LengthF", K::Label, 3720, 105, 15, 30, Rgb(55, 125, 255), Art::None, nullptr, Font::None, kSeekTip, P::Hand},
    {ControlId::BGL1, "BGL1", K::Label, 480, 60, 1445, 255, kBlack, Art::None, nullptr, Font::None, nullptr, P::Default},
    {ControlId::LengthB, "LengthB", K::Label, 3720, 105, 2655, 30, Rgb(4, 64, 130), Art::None, nullptr, Font::None, kSeekTip, P::Hand},
    {ControlId::Panel1, "Panel1", K::Label, 3720, 60, 2655, 255, kBlack, Art::None, nullptr, Font::None, "Current Position", P::Default},
    {ControlId::MLightL3, "MLightL3", K::Label, 480, 60, 1445, 15, kDarkGrey, Art::None, nullptr, Font::None, nullptr, P::Default},
}};

// Scans by id instead of indexing with it, so rows can be reordered to change what lies in front
// without breaking lookups. The reference points into the static table and stays valid while the
// program runs.
const ControlRow& RowOf(ControlId id) {
  for (const ControlRow& row : kBarControls)
    if (row.id == id) return row;
  return kBarControls[0];  // every id has a row; kept total for the compiler
}

PixelRect ControlRectPx(const ControlRow& row, int dpi) {
  // Edges are converted, not sizes, so neighbouring controls meet exactly.
  const int left = TwipsToPixels(row.left, dpi);
  const int top = TwipsToPixels(row.top, dpi);
  // PLightL4 ends at 3720 + 2655 = 6375 twips, which is where PLightL1 begins. Both pass 6375 to
  // the same conversion and get the same pixel at any DPI; converting the width separately could
  // leave a gap or an overlap from rounding.
  int right = TwipsToPixels(row.left + row.width, dpi);
  int bottom = TwipsToPixels(row.top + row.height, dpi);
  // A one-pixel line (15 twips at 96 DPI) never vanishes at any scale.
  if (right <= left && row.width > 0) right = left + 1;
  // A row of zero height is left empty, and no point can hit it because Contains excludes the
  // bottom edge.
  if (bottom <= top && row.height > 0) bottom = top + 1;
  // Right and bottom are exclusive. At 96 DPI Picture1 gives 216, 4, 233, 20, which is 17 by 16
  // pixels.
  return {left, top, right, bottom};
}

}  // namespace velmora
