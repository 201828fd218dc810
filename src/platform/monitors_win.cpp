#include "platform/monitors_win.h"

#include <windows.h>

namespace velmora {

namespace {

ScreenRect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

MonitorArea AreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return {};
  return {FromRect(info.rcMonitor), FromRect(info.rcWork)};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  const MonitorArea area = AreaOf(monitor);
  if (area.monitor.right > area.monitor.left)
    reinterpret_cast<std::vector<MonitorArea>*>(data)->push_back(area);
  return TRUE;
}

}  // namespace

std::vector<MonitorArea> DisplayMonitors() {
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

MonitorArea PrimaryMonitor() {
  const MonitorArea area = AreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
  if (area.monitor.right > area.monitor.left) return area;
  // No answer from the monitor calls: the primary's size, as the oldest calls give it.
  const ScreenRect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return {screen, screen};
}

}  // namespace velmora
