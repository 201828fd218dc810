// Where the lock's own windows stand, as its mouse hook reads them: the
// hook's thread must not ask the window manager (see lock_areas.h), so the
// lock's thread tells it whenever the lock moves or one of its message boxes
// waits for its user.
#include "lock/zari_vevo_win.h"

#include <commctrl.h>

#include <vector>

namespace velmora {

namespace {

// A hidden control takes no press; its parent's being shown or not is not
// asked, since a message box takes the front just before it shows.
void Add(std::vector<LockArea>& areas, HWND window, bool shownOrNot = false) {
  RECT r{};
  POINT client{0, 0};
  if (!shownOrNot && !(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE)) return;
  if (!GetWindowRect(window, &r) || !ClientToScreen(window, &client)) return;
  areas.push_back({reinterpret_cast<std::uintptr_t>(window), r.left, r.top, r.right, r.bottom, client.x, client.y});
}

}  // namespace

void ZariVevo::PublishAreas() {
  if (!IsOpen() || !mouseHook_.Installed()) return;
  std::vector<LockArea> areas;
  // Top first: the message box's controls, the box itself, then the lock's
  // password box and the lock.
  if (dialog_ && IsWindow(dialog_)) {
    for (HWND child = GetWindow(dialog_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) Add(areas, child);
    Add(areas, dialog_, true);
  }
  if (passwordTxt_) Add(areas, passwordTxt_);
  // Hidden by another program, it is still where the hook hands its presses
  // until the tick shows it again.
  RECT r{};
  POINT client{0, 0};
  GetWindowRect(hwnd(), &r);
  ClientToScreen(hwnd(), &client);
  areas.push_back({reinterpret_cast<std::uintptr_t>(hwnd()), r.left, r.top, r.right, r.bottom, client.x, client.y});
  mouseHook_.Areas().Publish(areas);
}

// It takes the front before its controls are in their places, and shows
// once they are; it can be moved. Told again at each of those, and gone
// with it.
void ZariVevo::WatchDialog(HWND dialog) {
  if (dialog == dialog_) return;
  dialog_ = dialog;
  SetWindowSubclass(dialog, &ZariVevo::DialogProc, kDialogSubclass, reinterpret_cast<DWORD_PTR>(this));
  PublishAreas();
}

LRESULT CALLBACK ZariVevo::DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  auto* lock = reinterpret_cast<ZariVevo*>(self);
  const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_WINDOWPOSCHANGED:
      lock->PublishAreas();
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &ZariVevo::DialogProc, kDialogSubclass);
      if (lock->dialog_ == hwnd) lock->dialog_ = nullptr;
      lock->PublishAreas();
      break;
    default:
      break;
  }
  return result;
}

}  // namespace velmora
