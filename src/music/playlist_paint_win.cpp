// How the playlist window looks: its fonts, the title strip and the
// entries of its list, drawn from the window's own data.
#include "music/playlist_win.h"
#include "platform/font_win.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {
constexpr COLORREF kBlue = RGB(55, 125, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(150, 150, 150);
}  // namespace

void Playlist::CreateFonts() {
  // Made again at every opening and DPI change: their size follows the window's DPI.
  HFONT oldList = listFont_, oldExit = exitFont_;
  listFont_ = CreatePointFont(900, dpi_, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
  exitFont_ = CreatePointFont(900, dpi_, FW_BOLD, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
  // The list lets go of its old font before that is deleted.
  if (MusicList) SendMessageW(MusicList, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_), TRUE);
  if (oldList) DeleteObject(oldList);
  if (oldExit) DeleteObject(oldExit);
}

// Measures listFont_ on a screen DC, so CreateFonts has to run first. tm starts zeroed: if the
// metrics cannot be read, the height falls back to 12 rather than 0.
int Playlist::ItemHeight() const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, listFont_);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 12;
}

void Playlist::DrawEntry(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // An empty list can be drawn with an itemID of -1; the size test also keeps an index past the
  // entries away from skipped_ and ShownTitle.
  const bool isEntry = item.itemID != static_cast<UINT>(-1) && item.itemID < entries_.size();
  // DrawFocusRect works by XOR: called again on the same rectangle it removes the frame, so
  // gaining and losing the focus need no repaint.
  if (item.itemAction == ODA_FOCUS && isEntry) {
    DrawFocusRect(dc, &r);
    return;
  }
  SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : kBlack);
  // With ETO_OPAQUE and no text this only fills the rectangle with the background colour, so an
  // empty list still gets its black ground.
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  if (!isEntry) return;
  const bool skipped = skipped_[item.itemID];
  std::wstring text = Wide(ShownTitle(static_cast<int>(item.itemID)));
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : skipped ? kGrey : kWhite);
  HGDIOBJ oldFont = SelectObject(dc, listFont_);
  RECT tr = r;
  tr.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

bool Playlist::OnListDrawing(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_CTLCOLORLISTBOX:
      SetTextColor(reinterpret_cast<HDC>(wp), kWhite);
      SetBkColor(reinterpret_cast<HDC>(wp), kBlack);
      // The list's background is painted with this brush; the system does not delete it, so it
      // stays the window's to free.
      result = reinterpret_cast<LRESULT>(black_);
      return true;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      // Only the type is tested: this message can arrive while the list is still being created,
      // before MusicList is set.
      if (m->CtlType != ODT_LISTBOX) return false;
      m->itemHeight = static_cast<UINT>(ItemHeight());
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (d->CtlType != ODT_LISTBOX || d->hwndItem != MusicList) return false;
      DrawEntry(*d);
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

// Paints back to front: the blue ground, the title bitmap over it, then Exit and the counter in
// one font. The text background is transparent so the bitmap shows between the letters.
void Playlist::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd(), &client);
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(dc, &client, blue);
  DeleteObject(blue);
  const RECT t = TitleRect();
  DrawBitmap(dc, title_, t.left, t.top, t.right - t.left, t.bottom - t.top);
  RECT e = ExitRect();
  HGDIOBJ oldFont = SelectObject(dc, exitFont_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  DrawTextW(dc, L"Exit", 4, &e, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (!progress_.empty()) {
    RECT p = ProgressRect();
    DrawTextW(dc, progress_.c_str(), static_cast<int>(progress_.size()), &p,
              DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  // Put back so that exitFont_ is not still selected here when CreateFonts deletes it.
  SelectObject(dc, oldFont);
}

}  // namespace velmora
