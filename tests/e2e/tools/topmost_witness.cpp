// A second program for the always-on-top end-to-end test. It plays the cases
// against a running bar with windows of its own and judges the bar from the
// Win32 side: its place in the z-order (GetWindow(GW_HWNDPREV)), its
// WS_EX_TOPMOST switch, whether it is shown and where, and the foreground.
// What the screen shows is no witness under Wine: it raises windows on X but
// never lowers them.
//   topmost_witness cases          every case; exit code 0 when all hold
//   topmost_witness above CLASS    the bar comes over the first window of that
//                                  class within about a second, which keeps the foreground
//   topmost_witness unticked       an ordinary bar: covered by what comes over it
//   topmost_witness topmost        exit code 0 when the bar is topmost
//   topmost_witness monitors       on two monitors: full screen on the other
//                                  monitor, on the bar's own, and across both
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bar looks on its one-second tick, which the system may hold back by
// up to 100 ms; under Wine no notice brings a look sooner. "Within about a
// second" is that, with 800 ms for Wine to carry out the move and show it.
constexpr DWORD kTickMs = 1000 + 100;
constexpr DWORD kWithinMs = kTickMs + 800;
// How long a state that must last is watched: past the next look.
constexpr DWORD kHoldMs = kTickMs + 100;

HWND g_bar = nullptr;
RECT g_barRect{};
int g_failures = 0;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool Topmost(HWND h) { return (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// True when `upper` lies above `lower` in the z-order.
bool Above(HWND upper, HWND lower) {
  for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    if (w == upper) return true;
  return false;
}

std::string Describe(HWND h) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%p%s%s", static_cast<void*>(h), Topmost(h) ? " topmost" : "",
                IsWindowVisible(h) ? "" : " hidden");
  return buf;
}

// What is wrong with the bar itself: gone, hidden, moved, or in front.
std::string BarFault() {
  if (!IsWindow(g_bar)) return "the bar is gone";
  if (!IsWindowVisible(g_bar)) return "the bar is hidden";
  RECT r;
  GetWindowRect(g_bar, &r);
  if (!EqualRect(&r, &g_barRect)) return "the bar moved";
  if (GetForegroundWindow() == g_bar) return "the bar took the foreground";
  return {};
}

// The bar on top of `other` and topmost; "" when so, else what is wrong.
std::string OnTopOf(HWND other) {
  if (std::string f = BarFault(); !f.empty()) return f;
  if (!Topmost(g_bar)) return "the bar is not topmost";
  if (!Above(g_bar, other)) return "the bar is below " + Describe(other);
  return {};
}

// The bar stepped back behind `other`, its topmost switch off.
std::string Behind(HWND other) {
  if (std::string f = BarFault(); !f.empty()) return f;
  if (Topmost(g_bar)) return "the bar is still topmost";
  if (!Above(other, g_bar)) return "the bar is still above " + Describe(other);
  return {};
}

// Waits (bounded) until `state` holds; the time it took, or -1 with the last fault in `why`.
long Until(const std::function<std::string()>& state, DWORD limitMs, std::string& why) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    Pump();
    why = state();
    const ULONGLONG now = GetTickCount64();
    if (why.empty()) return static_cast<long>(now - start);
    if (now - start > limitMs) return -1;
    Sleep(5);
  }
}

// Watches that `state` holds the whole time; "" or the first fault that
// lasted. Under Wine the bar sets the screen right by leaving the topmost
// band and coming back, two calls: a fault gone again within kBlinkMs is that.
constexpr DWORD kBlinkMs = 30;
std::string Holds(const std::function<std::string()>& state, DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  ULONGLONG faultSince = 0;
  while (GetTickCount64() < end) {
    Pump();
    const ULONGLONG now = GetTickCount64();
    if (std::string why = state(); !why.empty()) {
      if (!faultSince) faultSince = now;
      if (now - faultSince >= kBlinkMs) return why;
    } else {
      faultSince = 0;
    }
    Sleep(2);
  }
  return {};
}

void Expect(const char* caseName, const char* step, const std::function<std::string()>& state,
            DWORD limitMs = kWithinMs) {
  std::string why;
  const long ms = Until(state, limitMs, why);
  if (ms < 0) {
    std::printf("FAIL %s: %s: not within %lu ms: %s\n", caseName, step, static_cast<unsigned long>(limitMs),
                why.c_str());
    ++g_failures;
  } else {
    std::printf("ok   %s: %s (%ld ms)\n", caseName, step, ms);
  }
  std::fflush(stdout);
}

void ExpectHolds(const char* caseName, const char* step, const std::function<std::string()>& state) {
  if (std::string why = Holds(state, kHoldMs); !why.empty()) {
    std::printf("FAIL %s: %s: %s\n", caseName, step, why.c_str());
    ++g_failures;
  } else {
    std::printf("ok   %s: %s (held %lu ms)\n", caseName, step, static_cast<unsigned long>(kHoldMs));
  }
  std::fflush(stdout);
}

RECT BarMonitor() {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromWindow(g_bar, MONITOR_DEFAULTTONEAREST), &mi);
  return mi.rcMonitor;
}

LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(h, msg, wp, lp); }

HWND Make(DWORD ex, DWORD style, RECT r) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"TopmostWitness";
    RegisterClassW(&wc);
    registered = true;
  }
  return CreateWindowExW(ex, L"TopmostWitness", L"witness", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Shown and in front, as a program that starts or is clicked.
void Front(HWND h) {
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  Pump();
}

void Close(HWND h) {
  DestroyWindow(h);
  Pump();
}

std::string Both(const std::string& a, const std::function<std::string()>& b) { return a.empty() ? b() : a; }

std::string KeepsForeground(HWND h) {
  return GetForegroundWindow() == h ? "" : "the foreground is " + Describe(GetForegroundWindow()) + ", not " +
                                               Describe(h);
}

void Cases() {
  const RECT monitor = BarMonitor();
  // The user's other work, away from the bar: where the system sends the
  // focus when a window in front closes.
  HWND desk = Make(0, WS_OVERLAPPEDWINDOW, RECT{700, 300, 1100, 600});
  Front(desk);
  // A full-screen popup, then a topmost one.
  for (DWORD ex : {DWORD{0}, DWORD{WS_EX_TOPMOST}}) {
    const char* name = ex ? "topmost full-screen popup" : "full-screen popup";
    HWND fs = Make(ex, WS_POPUP, monitor);
    Front(fs);
    Expect(name, "the bar steps back behind it", [&] { return Behind(fs); });
    ExpectHolds(name, "it stays behind it", [&] { return Behind(fs); });
    // Something else in front: another window of this program.
    HWND other = Make(0, WS_OVERLAPPEDWINDOW, RECT{100, 100, 740, 580});
    Front(other);
    Expect(name, "another window in front: the bar on top", [&] { return OnTopOf(other); });
    Close(other);
    Front(fs);
    Expect(name, "in front again: behind it again", [&] { return Behind(fs); });
    Close(fs);
    Expect(name, "closed: the bar on top and topmost", [&] {
      if (std::string f = BarFault(); !f.empty()) return f;
      return std::string(Topmost(g_bar) ? "" : "the bar is not topmost");
    });
  }

  {
    const char* name = "F11 style";
    const RECT windowed{100, 100, 740, 580};
    HWND w = Make(0, WS_OVERLAPPEDWINDOW, windowed);
    Front(w);
    Expect(name, "windowed: the bar on top", [&] { return OnTopOf(w); });
    SetWindowLongPtrW(w, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(w, HWND_TOP, monitor.left, monitor.top, monitor.right - monitor.left, monitor.bottom - monitor.top,
                 SWP_FRAMECHANGED);
    Expect(name, "full screen: the bar steps back", [&] { return Behind(w); });
    SetWindowLongPtrW(w, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowPos(w, HWND_TOP, windowed.left, windowed.top, windowed.right - windowed.left,
                 windowed.bottom - windowed.top, SWP_FRAMECHANGED);
    Expect(name, "windowed again: the bar on top, the window in front",
           [&] { return Both(OnTopOf(w), [&] { return KeepsForeground(w); }); });
    Close(w);
  }

  {
    const char* name = "maximised window";
    HWND w = Make(0, WS_OVERLAPPEDWINDOW, RECT{100, 100, 740, 580});
    ShowWindow(w, SW_SHOWMAXIMIZED);
    SetForegroundWindow(w);
    Expect(name, "the bar on top", [&] { return OnTopOf(w); });
    ExpectHolds(name, "it stays on top", [&] { return OnTopOf(w); });
    Close(w);
  }

  {
    const char* name = "click-through overlay";
    HWND w = Make(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST, WS_POPUP, monitor);
    SetLayeredWindowAttributes(w, 0, 96, LWA_ALPHA);
    Front(w);
    Expect(name, "the bar over it", [&] { return OnTopOf(w); });
    ExpectHolds(name, "it stays over it", [&] { return OnTopOf(w); });
    Close(w);
  }

  {
    const char* name = "topmost window over the bar";
    // Five times: a single raise on the foreground change loses the race now and then.
    for (int round = 1; round <= 5; ++round) {
      HWND w = Make(WS_EX_TOPMOST, WS_POPUP | WS_BORDER,
                    RECT{g_barRect.left - 20, g_barRect.top - 10, g_barRect.left + 300, g_barRect.bottom + 40});
      Front(w);
      char step[64];
      std::snprintf(step, sizeof step, "round %d: the bar back over it, it keeps the foreground", round);
      Expect(name, step, [&] { return Both(OnTopOf(w), [&] { return KeepsForeground(w); }); });
      std::snprintf(step, sizeof step, "round %d: so it stays", round);
      ExpectHolds(name, step, [&] { return Both(OnTopOf(w), [&] { return KeepsForeground(w); }); });
      Close(w);
    }
  }

  {
    // Wine keeps a minimised window the foreground window, and a restored
    // one may or may not take the keyboard back at once: the witness puts it
    // in front itself, as a click on it would.
    const char* name = "full screen minimised and restored";
    HWND fs = Make(0, WS_POPUP, monitor);
    Front(fs);
    Expect(name, "full screen: the bar steps back", [&] { return Behind(fs); });
    ShowWindow(fs, SW_MINIMIZE);
    Expect(name, "minimised: the bar on top", [&] { return OnTopOf(fs); });
    ShowWindow(fs, SW_RESTORE);
    SetForegroundWindow(fs);
    Expect(name, "restored: the bar steps back again", [&] { return Behind(fs); });
    Close(fs);
    Expect(name, "closed: the bar topmost", [&] {
      if (std::string f = BarFault(); !f.empty()) return f;
      return std::string(Topmost(g_bar) ? "" : "the bar is not topmost");
    });
  }
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoW(monitor, &mi)) reinterpret_cast<std::vector<RECT>*>(data)->push_back(mi.rcMonitor);
  return TRUE;
}

int Monitors() {
  std::vector<RECT> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  if (monitors.size() != 2) {
    std::printf("FAIL %zu monitors, not two\n", monitors.size());
    return 1;
  }
  const RECT own = BarMonitor();
  const RECT other = EqualRect(&monitors[0], &own) ? monitors[1] : monitors[0];
  RECT both{};
  UnionRect(&both, &monitors[0], &monitors[1]);
  HWND desk = Make(0, WS_OVERLAPPEDWINDOW, RECT{700, 300, 1100, 600});
  Front(desk);
  {
    const char* name = "full screen on the other monitor";
    HWND fs = Make(0, WS_POPUP, other);
    Front(fs);
    Expect(name, "the bar on top", [&] { return OnTopOf(fs); });
    ExpectHolds(name, "it stays on top", [&] { return OnTopOf(fs); });
    Close(fs);
  }
  const std::pair<const char*, RECT> covering[] = {{"full screen on the bar's monitor", own},
                                                   {"full screen across both", both}};
  for (const auto& [name, area] : covering) {
    HWND fs = Make(0, WS_POPUP, area);
    Front(fs);
    Expect(name, "the bar steps back behind it", [&] { return Behind(fs); });
    ExpectHolds(name, "it stays behind it", [&] { return Behind(fs); });
    Close(fs);
    Expect(name, "closed: the bar on top and topmost", [&] {
      if (std::string f = BarFault(); !f.empty()) return f;
      return std::string(Topmost(g_bar) ? "" : "the bar is not topmost");
    });
  }
  Close(desk);
  return g_failures ? 1 : 0;
}

int AboveClass(const wchar_t* cls) {
  const ULONGLONG start = GetTickCount64();
  HWND other = nullptr;
  while (!other && GetTickCount64() - start < 15000) {
    other = FindWindowW(cls, nullptr);
    if (!other) Sleep(10);
  }
  if (!other) {
    std::printf("FAIL no window of class %ls\n", cls);
    return 1;
  }
  std::string why;
  const long ms = Until([&] { return Both(OnTopOf(other), [&] { return KeepsForeground(other); }); }, kWithinMs, why);
  if (ms < 0) {
    std::printf("FAIL the bar is not over %ls within %lu ms: %s\n", cls, static_cast<unsigned long>(kWithinMs),
                why.c_str());
    return 1;
  }
  std::printf("ok   the bar over %ls, which keeps the foreground (%ld ms after the window was found)\n", cls, ms);
  return 0;
}

int Unticked() {
  const RECT monitor = BarMonitor();
  const char* name = "unticked";
  if (Topmost(g_bar)) {
    std::printf("FAIL %s: the bar is topmost\n", name);
    return 1;
  }
  HWND w = Make(WS_EX_TOPMOST, WS_POPUP | WS_BORDER,
                RECT{g_barRect.left - 20, g_barRect.top - 10, g_barRect.left + 300, g_barRect.bottom + 40});
  Front(w);
  ExpectHolds(name, "a topmost window stays over the bar", [&] {
    if (std::string f = BarFault(); !f.empty()) return f;
    if (Topmost(g_bar)) return std::string("the bar is topmost");
    return std::string(Above(w, g_bar) ? "" : "the bar came over it");
  });
  Close(w);
  HWND fs = Make(0, WS_POPUP, monitor);
  Front(fs);
  ExpectHolds(name, "a full-screen window stays over it", [&] {
    if (std::string f = BarFault(); !f.empty()) return f;
    if (Topmost(g_bar)) return std::string("the bar is topmost");
    return std::string(Above(fs, g_bar) ? "" : "the bar came over it");
  });
  Close(fs);
  return g_failures ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  g_bar = FindWindowW(L"VelmoraBar", nullptr);
  if (!g_bar) {
    std::printf("FAIL no bar\n");
    return 1;
  }
  GetWindowRect(g_bar, &g_barRect);
  if (std::wcscmp(argv[1], L"topmost") == 0) return Topmost(g_bar) ? 0 : 1;
  if (std::wcscmp(argv[1], L"above") == 0 && argc >= 3) return AboveClass(argv[2]);
  if (std::wcscmp(argv[1], L"unticked") == 0) return Unticked();
  if (std::wcscmp(argv[1], L"monitors") == 0) return Monitors();
  if (std::wcscmp(argv[1], L"cases") == 0) {
    Cases();
    return g_failures ? 1 : 0;
  }
  return 2;
}
