// The playlist window's pointer and keys: the menu on a right press or from
// the keyboard, the title strip that moves the window, the Exit label, the
// double-click or Enter that plays.
#include "music/playlist_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/window_kit_win.h"

namespace velmora {

void Playlist::ShowMenu() {
  POINT at;
  GetCursorPos(&at);
  ShowMenuAt(at);
}

void Playlist::ShowMenuAt(POINT at) {
  const UINT id = services_.windows.TrackPopup(PlayListMenu, hwnd(), at);
  if (id && IsOpen()) RunMenu(id);
}

void Playlist::ShowMenuFromKeyboard() {
  RECT client{}, row{};
  GetClientRect(MusicList, &client);
  POINT at{client.left, client.top};
  const int i = Selected();
  RECT seen{};
  if (i >= 0 &&
      SendMessageW(MusicList, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&row)) != LB_ERR &&
      IntersectRect(&seen, &row, &client))
    at = POINT{row.left, row.bottom};  // under the row, so the menu leaves it readable
  ClientToScreen(MusicList, &at);
  ShowMenuAt(at);
}

void Playlist::FocusList() {
  if (MusicList && GetFocus() != MusicList) SetFocus(MusicList);
}

void Playlist::MusicList_DblClick() {
  const int i = Selected();
  if (i < 0) return;
  if (host_.playEntry) host_.playEntry(i);
}

LRESULT CALLBACK Playlist::ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<Playlist*>(data);
  switch (msg) {
    case WM_RBUTTONDOWN:
      self->ShowMenu();
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_RETURN) {  // as the double-click does
        self->MusicList_DblClick();
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      // From the keyboard the point is -1, -1; the right button's menu has
      // opened on its press already.
      if (lp == -1) self->ShowMenuFromKeyboard();
      return 0;
    default:
      break;
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &Playlist::ListProc, 1);
  return DefSubclassProc(hwnd, msg, wp, lp);
}

bool Playlist::OnPointer(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const RECT t = TitleRect(), e = ExitRect();
  result = 0;
  switch (msg) {
    case WM_RBUTTONDOWN:
      if (PtInRect(&t, p) && !PtInRect(&e, p)) ShowMenu();
      return true;
    case WM_LBUTTONDOWN:
      exitArmed_ = PtInRect(&e, p) != 0;
      titleArmed_ = !exitArmed_ && PtInRect(&t, p);
      if (exitArmed_) SetCapture(hwnd());
      return true;
    case WM_LBUTTONUP: {
      const bool click = exitArmed_ && PtInRect(&e, p);
      exitArmed_ = titleArmed_ = false;
      if (GetCapture() == hwnd()) ReleaseCapture();
      if (click) ExitB_Click();
      return true;
    }
    case WM_MOUSEMOVE:
      // The title strip serves as the caption: a left drag that began on it
      // moves the window. A press elsewhere keeps the pointer to itself.
      if (!(wp & MK_LBUTTON)) titleArmed_ = false;
      if ((wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == MK_LBUTTON && titleArmed_ && PtInRect(&t, p) &&
          !PtInRect(&e, p)) {
        titleArmed_ = false;  // the move loop takes the button-up
        services_.windows.StartMoveLoop(hwnd());
      }
      return true;
    case WM_SETCURSOR: {
      const HWND over = reinterpret_cast<HWND>(wp);
      if (LOWORD(lp) != HTCLIENT || (over != hwnd() && over != MusicList)) return false;
      POINT at;
      GetCursorPos(&at);
      ScreenToClient(hwnd(), &at);
      const bool overExit = over == hwnd() && PtInRect(&e, at);
      // While a drop is probed: the arrow with the hourglass, the window still works.
      const wchar_t* shape = progress_.empty() ? IDC_ARROW : IDC_APPSTARTING;
      SetCursor(overExit ? CursorOf(ProgramCursor::Hand) : LoadCursorW(nullptr, shape));
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace velmora
