// A screen reader of our own, from another process: it follows the keyboard
// focus as real readers do and says what it lands on, name, role, states and
// value; on a dialog it also reads the dialog's texts (its static-text
// children), as readers read a dialog that opens.
//   focus_reader now         where the focus is now: the foreground window's
//                            focused window and what its object's
//                            get_accFocus names, "CLASS|CHILD|SPOKEN"
//   focus_reader menu        the showing pop-up menu's place "L T R B", or "none"
//   focus_reader client CLASS the client area of the first visible window of
//                            CLASS on the screen, "X Y W H"
//   focus_reader scheme      a black scheme for the session, as a
//                            high-contrast user sets one: faces and menus
//                            black with white text, windows white with black
//                            text (so a text drawn on a face in the window
//                            text colour vanishes)
//   focus_reader listen MS   every focus and selection event of any window
//                            for MS milliseconds, one line each:
//                            "focus|selection CLASS CHILD|SPOKEN"; "ready"
//                            once the hook is in
// SPOKEN is "NAME, ROLE, STATES[, VALUE][: TEXT / TEXT ...]". Text is UTF-8.
#include "access_dump.h"

#include <utility>

namespace {

const char* RoleWord(long role) {
  switch (role) {
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_WINDOW: return "window";
    case ROLE_SYSTEM_DIALOG: return "dialog";
    case ROLE_SYSTEM_LIST: return "list";
    case ROLE_SYSTEM_LISTITEM: return "list item";
    case ROLE_SYSTEM_STATICTEXT: return "static text";
    case ROLE_SYSTEM_PUSHBUTTON: return "push button";
    case ROLE_SYSTEM_TEXT: return "edit";
    case ROLE_SYSTEM_MENUPOPUP: return "menu";
    default: return nullptr;
  }
}

std::string StateWords(long state) {
  static const std::pair<long, const char*> kWords[] = {
      {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_SELECTED, "selected"},
      {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_INVISIBLE, "invisible"},
      {STATE_SYSTEM_PROTECTED, "protected"},     {STATE_SYSTEM_READONLY, "read only"},
  };
  std::string out;
  for (const auto& [bit, word] : kWords)
    if (state >= 0 && (state & bit)) out += (out.empty() ? "" : " ") + std::string(word);
  return out;
}

std::string Spoken(IAccessible* a, long child) {
  const long role = witness::Long(a, &IAccessible::get_accRole, child);
  const char* word = RoleWord(role);
  char hex[16];
  std::snprintf(hex, sizeof hex, "role %lx", role);
  std::string out = witness::Text(a, &IAccessible::get_accName, child) + ", " + (word ? word : hex) + ", " +
                    StateWords(witness::Long(a, &IAccessible::get_accState, child));
  const std::string value = witness::Text(a, &IAccessible::get_accValue, child);
  if (!value.empty() && value != "?") out += ", " + value;
  if (role == ROLE_SYSTEM_DIALOG && child == CHILDID_SELF) {
    long count = 0;
    a->get_accChildCount(&count);
    std::string texts;
    for (long n = 1; n <= count; ++n)
      if (witness::Long(a, &IAccessible::get_accRole, n) == ROLE_SYSTEM_STATICTEXT)
        texts += (texts.empty() ? "" : " / ") + witness::Text(a, &IAccessible::get_accName, n);
    if (!texts.empty()) out += ": " + texts;
  }
  return out;
}

std::string ClassOf(HWND window) {
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  return witness::Utf8(cls);
}

int Menu() {
  HWND menu = witness::FindShown(L"#32768");
  RECT r{};
  if (!menu || !GetWindowRect(menu, &r)) {
    std::printf("none\n");
    return 0;
  }
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  return 0;
}

int Client(const wchar_t* cls) {
  HWND window = witness::FindShown(cls);
  RECT r{};
  if (!window || !GetClientRect(window, &r)) {
    std::printf("none\n");
    return 1;
  }
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, r.right, r.bottom);
  return 0;
}

int Scheme() {
  const int elements[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_MENU, COLOR_MENUTEXT, COLOR_WINDOW, COLOR_WINDOWTEXT};
  const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
                              RGB(255, 255, 255), RGB(0, 0, 0)};
  if (!SetSysColors(6, elements, colours)) return 1;
  std::printf("set\n");
  return 0;
}

int Now() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  HWND foreground = GetForegroundWindow();
  if (!foreground || !GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &info) || !info.hwndFocus) {
    std::printf("no focus\n");
    return 1;
  }
  IAccessible* object = witness::Open(info.hwndFocus);
  if (!object) return 1;
  VARIANT focus;
  VariantInit(&focus);
  long child = CHILDID_SELF;
  if (object->get_accFocus(&focus) == S_OK && focus.vt == VT_I4) child = focus.lVal;
  VariantClear(&focus);
  std::printf("%s|%ld|%s\n", ClassOf(info.hwndFocus).c_str(), child, Spoken(object, child).c_str());
  object->Release();
  return 0;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG id, LONG child, DWORD, DWORD) {
  if (event != EVENT_OBJECT_FOCUS && event != EVENT_OBJECT_SELECTION) return;
  std::string spoken = "?";
  IAccessible* object = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(id), static_cast<DWORD>(child), &object, &which)) &&
      object) {
    spoken = Spoken(object, which.vt == VT_I4 ? which.lVal : CHILDID_SELF);
    object->Release();
  }
  VariantClear(&which);
  std::printf("%s %s %ld|%s\n", event == EVENT_OBJECT_FOCUS ? "focus" : "selection", ClassOf(hwnd).c_str(),
              static_cast<long>(child), spoken.c_str());
  std::fflush(stdout);
}

int Listen(DWORD ms) {
  // Hooked for every process: Wine delivers nothing to a hook filtered by process id.
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
  const int rc = what == L"now" ? Now() : what == L"menu"                  ? Menu()
                 : what == L"client" && argc >= 3 ? Client(argv[2])
                 : what == L"scheme"              ? Scheme()
                 : what == L"listen" && argc >= 3 ? Listen(static_cast<DWORD>(_wtol(argv[2]))) : 2;
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
