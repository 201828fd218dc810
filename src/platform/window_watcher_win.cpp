#include "platform/window_watcher_win.h"

#include <shellapi.h>

#include "platform/system_library_win.h"
#include "platform/wide_win.h"

namespace velmora {

namespace {

constexpr UINT kMoveFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr DWORD kDwmCloaked = 14;  // DWMWA_CLOAKED

HWND Handle(WindowId id) { return reinterpret_cast<HWND>(id); }
WindowId Id(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }

// Hooks call back with no context: one watcher per process, the bar's.
Win32WindowWatcher* g_watcher = nullptr;

}  // namespace

Win32WindowWatcher::Win32WindowWatcher(HWND bar) : bar_(bar), pid_(GetCurrentProcessId()) {}

Win32WindowWatcher::~Win32WindowWatcher() { StopNotices(); }

Glance Win32WindowWatcher::Look() {
  Glance g;
  HWND fg = GetForegroundWindow();
  g.foreground = Id(fg);
  RECT r{};
  if (fg) {
    GetWindowRect(fg, &r);
    g.foregroundRect = {r.left, r.top, r.right, r.bottom};
    g.foregroundState = static_cast<std::uint32_t>(GetWindowLongPtrW(fg, GWL_STYLE)) &
                        (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_CAPTION | WS_THICKFRAME);
  }
  g.aboveBar = Id(GetWindow(bar_, GW_HWNDPREV));
  g.barTopmost = (GetWindowLongPtrW(bar_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  GetWindowRect(bar_, &r);
  g.barRect = {r.left, r.top, r.right, r.bottom};
  return g;
}

bool Win32WindowWatcher::Cloaked(HWND hwnd) {
  // Loaded on first use: the bar starts without it, and Wine's answers nothing.
  if (!dwmLoaded_) {
    dwmLoaded_ = true;
    if (HMODULE dwm = LoadSystemLibrary(L"dwmapi.dll"))
      dwmAttribute_ = reinterpret_cast<CloakedQuery>(
          reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")));
  }
  DWORD cloaked = 0;
  return dwmAttribute_ && SUCCEEDED(dwmAttribute_(hwnd, kDwmCloaked, &cloaked, sizeof cloaked)) && cloaked != 0;
}

WindowView Win32WindowWatcher::Describe(WindowId id) {
  WindowView v;
  HWND h = Handle(id);
  if (!h || !IsWindow(h)) return v;
  v.id = id;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  v.ours = pid == pid_;
  v.desktop = h == GetDesktopWindow() || h == GetShellWindow();
  wchar_t cls[64];
  const int n = GetClassNameW(h, cls, static_cast<int>(std::size(cls)));
  v.className = Utf8(std::wstring_view(cls, n > 0 ? static_cast<size_t>(n) : 0));
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
  const auto ex = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE));
  v.visible = (style & WS_VISIBLE) != 0;
  v.minimised = (style & WS_MINIMIZE) != 0;
  v.topmost = (ex & WS_EX_TOPMOST) != 0;
  v.transparent = (ex & WS_EX_TRANSPARENT) != 0;
  v.layered = (ex & WS_EX_LAYERED) != 0;
  RECT rc{};
  GetClientRect(h, &rc);
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&rc), 2);
  v.client = {rc.left, rc.top, rc.right, rc.bottom};
  v.cloaked = v.visible && Cloaked(h);
  return v;
}

WindowId Win32WindowWatcher::TopWindowOfProcess(WindowId id) {
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(Handle(id), &pid)) return 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    DWORD p = 0;
    GetWindowThreadProcessId(w, &p);
    if (p == pid && IsWindowVisible(w) && !IsIconic(w)) return Id(w);
  }
  return 0;
}

BarView Win32WindowWatcher::Bar() {
  BarView b;
  b.topmost = (GetWindowLongPtrW(bar_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (GetMonitorInfoW(MonitorFromWindow(bar_, MONITOR_DEFAULTTONEAREST), &mi))
    b.monitor = {mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right, mi.rcMonitor.bottom};
  RECT bar{};
  GetWindowRect(bar_, &bar);
  b.atTop = true;
  for (HWND w = GetWindow(bar_, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    if (!IsWindowVisible(w)) continue;
    b.atTop = false;
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == pid_) continue;  // its own tool tips, menus, the lock
    RECT r{}, overlap{};
    GetWindowRect(w, &r);
    if (!IntersectRect(&overlap, &r, &bar) || Cloaked(w)) continue;
    b.coveredBy = Id(w);
    break;
  }
  return b;
}

bool Win32WindowWatcher::BarAbove(WindowId other) {
  for (HWND w = GetWindow(bar_, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == Handle(other)) return true;
  return false;
}

void Win32WindowWatcher::StepBack() {
  // The bottom takes the topmost switch with it; leaving the band first
  // would put the bar over every other window for a moment.
  SetWindowPos(bar_, HWND_BOTTOM, 0, 0, 0, 0, kMoveFlags);
  if (GetWindowLongPtrW(bar_, GWL_EXSTYLE) & WS_EX_TOPMOST) {
    SetWindowPos(bar_, HWND_NOTOPMOST, 0, 0, 0, 0, kMoveFlags);
    SetWindowPos(bar_, HWND_BOTTOM, 0, 0, 0, 0, kMoveFlags);
  }
}

void Win32WindowWatcher::Raise() { SetWindowPos(bar_, HWND_TOPMOST, 0, 0, 0, 0, kMoveFlags); }

void Win32WindowWatcher::Refresh() {
  // Wine does nothing for HWND_TOPMOST on a window that is the top of the
  // order already, and raises a window on the screen only as it moves to
  // the top: leaving the band first makes the switch a real move.
  SetWindowPos(bar_, HWND_NOTOPMOST, 0, 0, 0, 0, kMoveFlags);
  SetWindowPos(bar_, HWND_TOPMOST, 0, 0, 0, 0, kMoveFlags);
}

void Win32WindowWatcher::StartNotices(UINT notice, UINT appBar) {
  if (notice_ || g_watcher) return;
  notice_ = notice;
  g_watcher = this;
  const WINEVENTPROC proc = &Win32WindowWatcher::OnWinEvent;
  const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  hooks_[0] = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, proc, 0, 0, flags);
  hooks_[1] = SetWinEventHook(EVENT_SYSTEM_MINIMIZESTART, EVENT_SYSTEM_MINIMIZEEND, nullptr, proc, 0, 0, flags);
  hooks_[2] = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr, proc, 0, 0, flags);
  // Registered with no place of its own: it reserves no screen, only hears
  // the shell's ABN_FULLSCREENAPP.
  APPBARDATA abd{};
  abd.cbSize = sizeof abd;
  abd.hWnd = bar_;
  abd.uCallbackMessage = appBar;
  appBar_ = SHAppBarMessage(ABM_NEW, &abd) != 0;
}

void Win32WindowWatcher::StopNotices() {
  for (HWINEVENTHOOK& h : hooks_) {
    if (h) UnhookWinEvent(h);
    h = nullptr;
  }
  if (appBar_) {
    APPBARDATA abd{};
    abd.cbSize = sizeof abd;
    abd.hWnd = bar_;
    SHAppBarMessage(ABM_REMOVE, &abd);
    appBar_ = false;
  }
  if (g_watcher == this) g_watcher = nullptr;
  notice_ = 0;
}

void Win32WindowWatcher::Post(WPARAM kind) {
  // A window being dragged moves many times a second: one notice waits at a time.
  if (kind == kHintNotice && noticePending_) return;
  if (kind == kHintNotice) noticePending_ = true;
  PostMessageW(bar_, notice_, kind, 0);
}

void CALLBACK Win32WindowWatcher::OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                             DWORD, DWORD) {
  Win32WindowWatcher* self = g_watcher;
  if (!self || !self->notice_) return;
  if (event == EVENT_SYSTEM_FOREGROUND) {
    self->Post(kForegroundNotice);
  } else if (event == EVENT_OBJECT_LOCATIONCHANGE) {
    if (idObject == OBJID_WINDOW && idChild == CHILDID_SELF && hwnd == GetForegroundWindow())
      self->Post(kHintNotice);
  } else {
    self->Post(kHintNotice);
  }
}

}  // namespace velmora
