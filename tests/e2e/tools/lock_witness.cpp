// A witness for the lock's end-to-end tests: another program of the same
// user, as ordinary as can be.
//   lock_witness watch X Y        an ordinary window at (X, Y), 200 x 120,
//                                 titled "LockWitness", and a low-level keyboard
//                                 hook installed now (so, before the lock's:
//                                 it sees only what the lock lets through).
//                                 One line per event on stdout:
//                                   "window key VK" / "window char CODE"
//                                   "hook down VK MS" / "hook up VK MS"
//                                 (MS: milliseconds since the witness started)
//   lock_witness send WHAT        sends the program's windows what another
//                                 program could: destroy (WM_DESTROY and
//                                 WM_NCDESTROY to the lock, sent and posted),
//                                 endsession (WM_QUERYENDSESSION, then
//                                 WM_ENDSESSION TRUE to the lock), command N
//                                 (WM_COMMAND N posted and sent to the bar),
//                                 hide (SW_HIDE), notopmost (HWND_NOTOPMOST);
//                                 exit code 0 when the windows were there
//   lock_witness state            prints "lock visible topmost", "none" without a lock
//   lock_witness keyboard         prints "front CLASS focus CLASS": who has the keyboard
//   lock_witness rival MS [owned] a program that wants the keyboard and the
//                                 pointer while the lock is up: a topmost
//                                 window over the lock's, titled "LockRival",
//                                 that takes the front every 2 ms for MS ms
//                                 (SetForegroundWindow, BringWindowToTop,
//                                 HWND_TOPMOST). Prints "ready", a line per
//                                 key, character or button it receives
//                                 ("rival key VK", "rival char CODE",
//                                 "rival button MSG"), and at the end
//                                 "rival got KEYS CHARS BUTTONS front F top T
//                                 of N": of its N tries, how often it held the
//                                 front afterwards and how often its window
//                                 was the one under the lock's middle.
//                                 With "owned" its window names the lock as
//                                 its owner, as if it were one of the lock's.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

ULONGLONG g_start = 0;

void Log(const char* what, unsigned long value, bool withTime) {
  if (withTime) std::printf("%s %lu %llu\n", what, value, GetTickCount64() - g_start);
  else std::printf("%s %lu\n", what, value);
  std::fflush(stdout);
}

LRESULT CALLBACK HookProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
    const bool up = wp == WM_KEYUP || wp == WM_SYSKEYUP;
    Log(up ? "hook up" : "hook down", key->vkCode, true);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      Log("window key", static_cast<unsigned long>(wp), false);
      return 0;
    case WM_CHAR: case WM_SYSCHAR:
      Log("window char", static_cast<unsigned long>(wp), false);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

int Watch(int x, int y) {
  g_start = GetTickCount64();
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &HookProc, GetModuleHandleW(nullptr), 0);
  if (!hook) return 1;
  WNDCLASSW wc{};
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"VelmoraLockWitness";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"LockWitness", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 200, 120,
                              nullptr, nullptr, wc.hInstance, nullptr);
  if (!hwnd) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  UnhookWindowsHookEx(hook);
  return 0;
}

HWND Lock() { return FindWindowW(L"VelmoraZariVevo", nullptr); }

struct RivalCounts {
  unsigned long keys = 0, chars = 0, buttons = 0;
} g_rival;

LRESULT CALLBACK RivalProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      ++g_rival.keys;
      Log("rival key", static_cast<unsigned long>(wp), false);
      return 0;
    case WM_CHAR: case WM_SYSCHAR:
      ++g_rival.chars;
      Log("rival char", static_cast<unsigned long>(wp), false);
      return 0;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: case WM_MOUSEWHEEL: case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN:
      ++g_rival.buttons;
      Log("rival button", msg, false);
      return 0;
    case WM_CLOSE:
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

int Rival(int ms, bool owned) {
  HWND lock = nullptr;
  for (int i = 0; i < 250 && !(lock = Lock()); ++i) Sleep(20);
  if (!lock) return 1;
  RECT r{};
  GetWindowRect(lock, &r);
  const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  WNDCLASSW wc{};
  wc.lpfnWndProc = &RivalProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = L"VelmoraLockRival";
  RegisterClassW(&wc);
  // Wider and taller than the lock by 40 px each way: all of it is covered.
  HWND rival = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"LockRival", WS_POPUP | WS_BORDER | WS_VISIBLE,
                               r.left - 40, r.top - 40, r.right - r.left + 80, r.bottom - r.top + 80,
                               owned ? lock : nullptr, nullptr, wc.hInstance, nullptr);
  if (!rival) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  unsigned long tries = 0, front = 0, top = 0;
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  MSG msg;
  while (GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    SetForegroundWindow(rival);
    BringWindowToTop(rival);
    SetWindowPos(rival, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetFocus(rival);
    ++tries;
    if (GetForegroundWindow() == rival) ++front;
    if (GetAncestor(WindowFromPoint(middle), GA_ROOT) == rival) ++top;
  }
  std::printf("rival got %lu %lu %lu front %lu top %lu of %lu\n", g_rival.keys, g_rival.chars, g_rival.buttons, front,
              top, tries);
  std::fflush(stdout);
  DestroyWindow(rival);
  return 0;
}
HWND Bar() { return FindWindowW(L"VelmoraBar", nullptr); }

LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(h, msg, wp, lp, SMTO_NORMAL, 5000, &result);
  return static_cast<LRESULT>(result);
}

int SendWhat(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const wchar_t* what = argv[2];
  HWND lock = Lock(), bar = Bar();
  if (std::wcscmp(what, L"command") == 0) {
    if (!bar || argc < 4) return 1;
    const WPARAM id = static_cast<WPARAM>(_wtoi(argv[3]));
    PostMessageW(bar, WM_COMMAND, id, 0);
    Send(bar, WM_COMMAND, id, 0);
    return 0;
  }
  if (!lock) return 1;
  if (std::wcscmp(what, L"destroy") == 0) {
    Send(lock, WM_DESTROY, 0, 0);
    Send(lock, WM_NCDESTROY, 0, 0);
    PostMessageW(lock, WM_DESTROY, 0, 0);
    PostMessageW(lock, WM_NCDESTROY, 0, 0);
    return 0;
  }
  if (std::wcscmp(what, L"endsession") == 0) {
    const LRESULT yes = Send(lock, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    Send(lock, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    return yes ? 0 : 3;
  }
  if (std::wcscmp(what, L"hide") == 0) {
    ShowWindow(lock, SW_HIDE);
    return 0;
  }
  if (std::wcscmp(what, L"notopmost") == 0) {
    SetWindowPos(lock, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
  }
  return 2;
}

int State() {
  HWND lock = Lock();
  if (!lock) {
    std::printf("none\n");
    return 0;
  }
  std::printf("lock %d %d\n", IsWindowVisible(lock) ? 1 : 0, (GetWindowLongPtrW(lock, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0);
  return 0;
}

// Which window has the keyboard: "front CLASS focus CLASS".
int Keyboard() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  wchar_t front[64] = L"-", focus[64] = L"-";
  HWND f = GetForegroundWindow();
  if (f) GetClassNameW(f, front, 64);
  if (f && GetGUIThreadInfo(GetWindowThreadProcessId(f, nullptr), &info) && info.hwndFocus)
    GetClassNameW(info.hwndFocus, focus, 64);
  std::printf("front %ls focus %ls\n", front, focus);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 4 && std::wcscmp(argv[1], L"watch") == 0) return Watch(_wtoi(argv[2]), _wtoi(argv[3]));
  if (argc >= 3 && std::wcscmp(argv[1], L"send") == 0) return SendWhat(argc, argv);
  if (argc >= 2 && std::wcscmp(argv[1], L"state") == 0) return State();
  if (argc >= 2 && std::wcscmp(argv[1], L"keyboard") == 0) return Keyboard();
  if (argc >= 3 && std::wcscmp(argv[1], L"rival") == 0)
    return Rival(_wtoi(argv[2]), argc >= 4 && std::wcscmp(argv[3], L"owned") == 0);
  return 2;
}
