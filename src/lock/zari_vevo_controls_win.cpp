// The lock window's controls as the user sees them: its pictures, fonts and
// tool tips, the painting of the labels and pictures, and what the pointer
// is over.
#include "lock/zari_vevo_win.h"

#include <commctrl.h>

#include "common/twips.h"
#include "platform/font_win.h"
#include "platform/secret_edit_win.h"
#include "platform/wide_win.h"
#include "platform/window_kit_win.h"
#include "resource.h"

namespace velmora {

namespace {

// Everything here works from the kLockControls rows, whose places are in twips. ControlRect scales
// a row to client pixels for painting, tool tips and the edit box, while hit tests turn pointer
// pixels back into twips. Only the password box is a real window; labels and pictures are painted
// from captions_ and the loaded bitmaps. LoadArt has to run before CreateControls, which needs
// formFont_, and CreateTooltips after both, since it needs the box's handle.
constexpr int kPasswordTxtId = 100;

std::size_t Index(LockControl id) { return static_cast<std::size_t>(id); }

}  // namespace

// Starts by freeing, so a repeated call leaks nothing. That also destroys the tool tip window, so
// calling this after CreateTooltips would lose the tips.
void ZariVevo::LoadArt() {
  FreeResources();
  HINSTANCE inst = GetModuleHandleW(nullptr);
  auto bitmap = [inst](int id) {
    return static_cast<HBITMAP>(LoadImageW(inst, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
  };
  background_ = bitmap(IDB_LOCK_BACKGROUND);
  emblem_ = bitmap(IDB_LOCK_EMBLEM);
  keyhole_ = bitmap(IDB_LOCK);  // the bar's own keyhole
  screenSaver_ = bitmap(IDB_SCREENSAVER);
  formFont_ = CreatePointFont(900, dpi_, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, L"ＭＳ Ｐゴシック");
  gothicFont_ = CreatePointFont(900, dpi_, FW_NORMAL, FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック");
  black_ = CreateSolidBrush(RGB(0, 0, 0));
}

// Can run repeatedly, because each handle is tested and then nulled: LoadArt, WM_NCDESTROY and the
// destructor all come through here.
void ZariVevo::FreeResources() {
  if (tooltip_) DestroyWindow(tooltip_);
  tooltip_ = nullptr;
  auto drop = [](auto& object) {
    if (object) DeleteObject(object);
    object = nullptr;
  };
  drop(background_);
  drop(emblem_);
  drop(keyhole_);
  drop(screenSaver_);
  drop(formFont_);
  drop(gothicFont_);
  drop(black_);
}

void ZariVevo::CreateControls() {
  const RECT r = ControlRect(LockControl::PasswordTxt);
  passwordTxt_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL | ES_LEFT,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, hwnd(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPasswordTxtId)),
                                 GetModuleHandleW(nullptr), nullptr);
  if (!passwordTxt_) return;
  SendMessageW(passwordTxt_, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
  SendMessageW(passwordTxt_, EM_SETLIMITTEXT, 0, 0);  // no length limit
  SetWindowSubclass(passwordTxt_, &ZariVevo::PasswordProc, kPasswordSubclass, reinterpret_cast<DWORD_PTR>(this));
  GuardSecretEdit(passwordTxt_, L'*');  // answers before the lock's own subclass
  focus_.Set(passwordTxt_);
}

void ZariVevo::CreateTooltips() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  tooltip_ = CreateToolTip();
  for (const LockControlRow& row : kLockControls) {
    if (!row.tooltip) continue;
    const std::wstring text = Wide(row.tooltip);
    // The box is tracked by its handle, painted controls by a rectangle fixed here at the current
    // dpi_. Their tool ids are the index plus one, so index 0 becomes 1.
    if (row.kind == LockKind::TextBox) AddControlTool(tooltip_, hwnd(), passwordTxt_, text.c_str());
    else AddTool(tooltip_, hwnd(), Index(row.id) + 1, ControlRect(row.id), text.c_str());
  }
}

RECT ZariVevo::ControlRect(LockControl id) const {
  const LockControlRow& row = RowOf(id);
  // Edges are scaled, not sizes, so controls that touch in twips still touch in pixels. At 144 dpi
  // a pixel is 10 twips: left 300 and width 150 give 30 and 45.
  return {TwipsToPixels(row.left, dpi_), TwipsToPixels(row.top, dpi_), TwipsToPixels(row.left + row.width, dpi_),
          TwipsToPixels(row.top + row.height, dpi_)};
}

void ZariVevo::SetCaption(LockControl id, std::string utf8) {
  std::string& caption = captions_[Index(id)];
  if (caption == utf8) return;
  caption = std::move(utf8);
  // A closed window has a null handle, and InvalidateRect on null would repaint every window on
  // the screen.
  if (!IsOpen()) return;
  const RECT r = ControlRect(id);
  InvalidateRect(hwnd(), &r, FALSE);
  if (access_) access_->Announce(hwnd(), false);
}

void ZariVevo::Click(LockControl id) {
  if (id == LockControl::EL) UnlockAttempt();
  else if (id == LockControl::ScreanSverL) ScreanSverL_Click();
}

void ZariVevo::OnPointer(UINT msg, int x, int y) {
  const std::optional<LockControl> hit =
      LockHitTest(PixelsToTwips(x, dpi_), PixelsToTwips(y, dpi_));
  // -1 means no control, both here and in pressed_, so the release must also test at >= 0 or a
  // click on bare background would count.
  const int at = hit ? static_cast<int>(*hit) : -1;
  switch (msg) {
    case WM_MOUSEMOVE:
      // Typing always goes to the password box.
      if ((hit == LockControl::DummyL || hit == LockControl::Pic1ICON) && GetFocus() != passwordTxt_)
        SetFocus(passwordTxt_);
      break;
    case WM_LBUTTONDOWN:
      pressed_ = at;
      // Capture brings the button-up here even if the pointer has left the window.
      SetCapture(hwnd());
      break;
    case WM_LBUTTONUP: {
      // Read before ReleaseCapture, which sends WM_CAPTURECHANGED and so resets pressed_. Pressing
      // one control and releasing over another clicks neither.
      const int was = pressed_;
      pressed_ = -1;
      if (GetCapture() == hwnd()) ReleaseCapture();
      if (at >= 0 && at == was) Click(*hit);
      break;
    }
    default:
      break;
  }
}

void ZariVevo::PaintControl(HDC dc, const LockControlRow& row) {
  const RECT rc = ControlRect(row.id);
  switch (row.kind) {
    case LockKind::Picture:
      FillRect(dc, &rc, black_);
      DrawPicture(dc, row.art == LockArt::Emblem ? emblem_ : row.art == LockArt::Keyhole ? keyhole_ : screenSaver_,
                  rc, dpi_);
      break;
    case LockKind::Label:
      DrawLabelText(dc, row.font == LockFont::Gothic ? gothicFont_ : formFont_, Wide(captions_[Index(row.id)]), rc,
                    row.centred ? DT_CENTER : DT_LEFT);
      break;
    case LockKind::TextBox:
      break;  // a window of its own
  }
}

// Within each pass the rows run last to first, so where two overlap the earlier row ends up on
// top.
void ZariVevo::Paint(HDC target) {
  PaintBuffered(target, [this](HDC dc, const RECT& area) {
    FillRect(dc, &area, black_);
    const SIZE back = BitmapSize(background_);
    // The bitmap is sized for 96 dpi: 200 pixels wide becomes 300 at 144 dpi.
    DrawBitmap(dc, background_, 0, 0, MulDiv(back.cx, dpi_, 96), MulDiv(back.cy, dpi_, 96));
    // Back to front: the labels, then the pictures in front of them.
    for (bool windowed : {false, true})
      for (auto it = kLockControls.rbegin(); it != kLockControls.rend(); ++it)
        if (IsWindowed(*it) == windowed) PaintControl(dc, *it);
  });
}

void ZariVevo::SetPointerShape() {
  if (!IsOpen()) return;
  if (Checking()) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return;
  }
  POINT p;
  GetCursorPos(&p);
  HWND under = WindowFromPoint(p);
  // Asks the window under the pointer to choose its shape now, as otherwise the wait pointer would
  // stay until the mouse moved.
  if (under == hwnd() || under == passwordTxt_)
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

bool ZariVevo::OnSetCursor(HWND over, UINT hit) {
  if (over == hwnd() && hit == HTCLIENT) {
    // WM_SETCURSOR carries no position, so it is fetched and made relative to the client area.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd(), &p);
    const auto control = LockHitTest(PixelsToTwips(p.x, dpi_), PixelsToTwips(p.y, dpi_));
    if (Checking()) SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else SetCursor(control && RowOf(*control).hand ? CursorOf(ProgramCursor::Hand) : LoadCursorW(nullptr, IDC_ARROW));
    return true;
  }
  // The box's default handling offers WM_SETCURSOR to its parent first; true keeps the wait
  // pointer, false lets the box show its own.
  if (Checking() && over == passwordTxt_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
  }
  return false;
}

}  // namespace velmora
