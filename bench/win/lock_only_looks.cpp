// The yardstick for the screen lock at rest: a topmost window holding the
// pointer, a low-level keyboard hook on a thread of its own, and a 500 ms
// timer that only asks what the lock's tick asks (shown, where, the top of
// the z-order, the foreground, the focus, the pointer) and moves nothing.
//   lock_only_looks.exe          only asks
//   lock_only_looks.exe clip     asks, and sets the pointer's clip again each tick
//   lock_only_looks.exe box      asks, with the keyboard in a password box whose
//                                caret blinks as the lock's does
#include <windows.h>

#include <cwchar>

namespace {

bool g_clipEachTick = false;
RECT g_held{};
HWND g_box = nullptr;

LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) { return CallNextHookEx(nullptr, code, wp, lp); }

DWORD WINAPI HookThread(void*) {
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &Hook, GetModuleHandleW(nullptr), 0);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  UnhookWindowsHookEx(hook);
  return 0;
}

volatile LONG g_answers = 0;  // keeps the questions from being optimised away

void Ask(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  HWND top = GetTopWindow(nullptr);
  while (top && !IsWindowVisible(top)) top = GetWindow(top, GW_HWNDNEXT);
  POINT at{};
  GetCursorPos(&at);
  const bool fine = IsWindowVisible(hwnd) && top == hwnd &&
                    (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) && GetForegroundWindow() == hwnd &&
                    GetFocus() == (g_box ? g_box : hwnd) && PtInRect(&g_held, at);
  g_answers = g_answers + (fine ? 1 : 0);
  if (g_clipEachTick) ClipCursor(&g_held);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      Ask(hwnd);
      return 0;
    case WM_DESTROY:
      ClipCursor(nullptr);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR cmd, int) {
  g_clipEachTick = cmd && std::wcscmp(cmd, L"clip") == 0;
  const bool box = cmd && std::wcscmp(cmd, L"box") == 0;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.lpszClassName = L"LockOnlyLooks";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  // The lock's size at 96 DPI, in the middle of the screen.
  const int w = 419, h = 64;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"LockOnlyLooks", L"", WS_POPUP | WS_BORDER, x, y, w,
                              h, nullptr, nullptr, inst, nullptr);
  if (box)
    g_box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL, 120, 3, 265, 18,
                            hwnd, nullptr, inst, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetFocus(g_box ? g_box : hwnd);
  GetClientRect(hwnd, &g_held);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&g_held), 2);
  SetCursorPos((g_held.left + g_held.right) / 2, (g_held.top + g_held.bottom) / 2);
  ClipCursor(&g_held);
  if (HANDLE t = CreateThread(nullptr, 0, &HookThread, nullptr, 0, nullptr)) CloseHandle(t);
  SetTimer(hwnd, 1, 500, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
