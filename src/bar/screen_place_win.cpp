/*
 * Moves a window that stands on no monitor back into view: Win32 calls gather the rectangles in
 * pixels, and PlaceOnScreen picks the spot.
 */
#include "bar/screen_place_win.h"

#include <vector>

#include "bar/window_state.h"

namespace velmora {

namespace {

ScreenRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<MonitorArea>*>(data)->push_back({FromRect(info.rcMonitor), FromRect(info.rcWork)});
  // TRUE keeps the enumeration going, so a monitor that could not be queried is just left out.
  return TRUE;
}

}  // namespace

bool BringOntoScreen(HWND hwnd) {
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) return false;
  // The usual case costs one call: the bar is on some monitor.
  if (MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return false;
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  // A bar from x 2000 to 2400 beside a single work area 0 to 1920 gets x = 1920 - 400 = 1520.
  const std::optional<ScreenPoint> place = PlaceOnScreen(FromRect(r), monitors);
  if (!place) return false;
  // SWP_NOSIZE makes the two zeros ignored, and SWP_NOACTIVATE leaves the focus alone.
  return SetWindowPos(hwnd, nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

}  // namespace velmora
