/*
 * Reads the window's rectangle, lets PlaceOnScreen choose a new corner, and moves the window there
 * without resizing, restacking or activating it.
 */
#include "bar/screen_place_win.h"

#include "bar/window_state.h"

namespace velmora {

namespace {

ScreenRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

bool BringOntoScreen(HWND hwnd, const RECT& logo, std::span<const MonitorArea> monitors) {
  RECT r{}, onScreen = logo;
  if (!GetWindowRect(hwnd, &r)) return false;
  // Two points: the logo's opposite corners both go from client to screen pixels.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
  const std::optional<ScreenPoint> place = PlaceOnScreen(FromRect(r), FromRect(onScreen), monitors);
  if (!place) return false;
  return SetWindowPos(hwnd, nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

}  // namespace velmora
