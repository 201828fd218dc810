// A second program for the two-monitor end-to-end tests: what Wine's
// programs see of the monitors and of the program's windows, and a program
// that changes the display as a user's display settings would.
//   display_witness monitors         one line a monitor: "monitor L T R B work L T R B [primary]"
//   display_witness window CLASS     the first window of that class: "L T R B", or "none"
//   display_witness detach           turns every monitor but the primary off through
//                                    ChangeDisplaySettingsEx; exit code 0 once one is left
//   display_witness wait-monitors N  exit code 0 once N monitors are seen, within 10 s
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

BOOL CALLBACK Add(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
  return TRUE;
}

std::vector<HMONITOR> Monitors() {
  std::vector<HMONITOR> all;
  EnumDisplayMonitors(nullptr, nullptr, &Add, reinterpret_cast<LPARAM>(&all));
  return all;
}

int PrintMonitors() {
  for (HMONITOR m : Monitors()) {
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (!GetMonitorInfoW(m, &mi)) continue;
    std::printf("monitor %ld %ld %ld %ld work %ld %ld %ld %ld%s\n", mi.rcMonitor.left, mi.rcMonitor.top,
                mi.rcMonitor.right, mi.rcMonitor.bottom, mi.rcWork.left, mi.rcWork.top, mi.rcWork.right,
                mi.rcWork.bottom, (mi.dwFlags & MONITORINFOF_PRIMARY) ? " primary" : "");
  }
  return 0;
}

int PrintWindow(const wchar_t* cls) {
  HWND w = FindWindowW(cls, nullptr);
  RECT r{};
  if (!w || !GetWindowRect(w, &r)) {
    std::printf("none\n");
    return 1;
  }
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

bool WaitMonitors(size_t n) {
  const ULONGLONG end = GetTickCount64() + 10000;
  while (Monitors().size() != n) {
    if (GetTickCount64() > end) return false;
    Sleep(50);
  }
  return true;
}

// A mode of no size detaches a display. Not saved in the registry: Wine
// would apply a saved layout again at every start in this prefix.
int DetachOthers() {
  int detached = 0;
  DISPLAY_DEVICEW device{};
  device.cb = sizeof device;
  for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i, device.cb = sizeof device) {
    const DWORD state = device.StateFlags;
    if (!(state & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) || (state & DISPLAY_DEVICE_PRIMARY_DEVICE)) continue;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG rc = ChangeDisplaySettingsExW(device.DeviceName, &mode, nullptr, 0, nullptr);
    std::printf("detach %ls: %ld\n", device.DeviceName, rc);
    if (rc == DISP_CHANGE_SUCCESSFUL) ++detached;
  }
  if (!detached) return 1;
  return WaitMonitors(1) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int rc = 2;
  if (argc >= 2 && std::wcscmp(argv[1], L"monitors") == 0) rc = PrintMonitors();
  else if (argc >= 3 && std::wcscmp(argv[1], L"window") == 0) rc = PrintWindow(argv[2]);
  else if (argc >= 2 && std::wcscmp(argv[1], L"detach") == 0) rc = DetachOthers();
  else if (argc >= 3 && std::wcscmp(argv[1], L"wait-monitors") == 0)
    rc = WaitMonitors(static_cast<size_t>(std::wcstoul(argv[2], nullptr, 10))) ? 0 : 1;
  std::fflush(stdout);
  return rc;
}
