// The yardstick for start-up: a bare top-level window, shown, then a message loop.
#include <windows.h>

// Registers a window class, shows one small popup window and dispatches messages until that window
// is destroyed. Proc answers WM_DESTROY with a quit message, which makes GetMessageW return 0 and
// so ends the loop in wWinMain.
static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int) {
  // The empty braces zero the fields not set below.
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.lpszClassName = L"BareWindow";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"BareWindow", L"", WS_POPUP | WS_BORDER, 0, 0,
                              435, 26, nullptr, nullptr, inst, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
