// A screen reader of our own, from another process: it follows the keyboard
// focus as real readers do and says what it lands on, name, role, states and
// value; on a dialog it also reads the dialog's texts (its static-text
// children), as readers read a dialog that opens.
//   focus_reader now         where the focus is now: the foreground window's
//                            focused window and what its object's
//                            get_accFocus names, "CLASS|CHILD|SPOKEN"
//   focus_reader focus CLASS what the object of the first visible window of
//                            CLASS says has the focus, "CHILD|SPOKEN" (0 for
//                            the object itself), or "none HRESULT VT" when
//                            it names none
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
//   focus_reader keys CLASS K... posts each virtual key K's press and release
//                            to the first visible window of CLASS, as any
//                            program of the desktop can ("menu": a keyboard
//                            context menu); "posted" once the window has
//                            taken them
// SPOKEN is "NAME, ROLE, STATES[, VALUE][: TEXT / TEXT ...]". Text is UTF-8.
#include "access_dump.h"

#include <utility>
#include <vector>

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
    case ROLE_SYSTEM_PROGRESSBAR: return "progress bar";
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

// The first visible window of `cls`, or null after a line saying there is none.
HWND ShownOrSay(const wchar_t* cls) {
  HWND window = witness::FindShown(cls);
  if (!window) std::printf("no window\n");
  return window;
}

// What the object the window's object names as focused says of itself.
int Focus(const wchar_t* cls) {
  HWND window = ShownOrSay(cls);
  if (!window) return 1;
  IAccessible* object = witness::Open(window);
  if (!object) return 1;
  VARIANT focus;
  VariantInit(&focus);
  const HRESULT hr = object->get_accFocus(&focus);
  if (hr == S_OK && focus.vt == VT_I4) std::printf("%ld|%s\n", focus.lVal, Spoken(object, focus.lVal).c_str());
  else std::printf("none %08lx %d\n", static_cast<unsigned long>(hr), focus.vt);
  VariantClear(&focus);
  object->Release();
  return 0;
}

int Keys(const wchar_t* cls, int count, wchar_t** keys) {
  HWND window = ShownOrSay(cls);
  if (!window) return 1;
  for (int i = 0; i < count; ++i) {
    const std::wstring key = keys[i];
    if (key == L"menu") {
      PostMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(-1, -1));
      continue;
    }
    const WPARAM vk = static_cast<WPARAM>(wcstol(keys[i], nullptr, 0));
    PostMessageW(window, WM_KEYDOWN, vk, 1);
    PostMessageW(window, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
  }
  // Answered once every posted message before it is done.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
  std::printf("posted\n");
  return 0;
}

struct Event {
  DWORD kind;
  HWND hwnd;
  LONG object, child;
};
std::vector<Event> g_events;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  // Asked later, from the loop: a question to another process here would
  // let the next event in while this one is half told.
  if (event == EVENT_OBJECT_FOCUS || event == EVENT_OBJECT_SELECTION) g_events.push_back({event, hwnd, object, child});
}

void Tell(const Event& e) {
  std::string spoken = "?";
  IAccessible* object = nullptr;
  VARIANT which;
  VariantInit(&which);
  if (SUCCEEDED(AccessibleObjectFromEvent(e.hwnd, static_cast<DWORD>(e.object), static_cast<DWORD>(e.child), &object,
                                          &which)) &&
      object) {
    spoken = Spoken(object, which.vt == VT_I4 ? which.lVal : CHILDID_SELF);
    object->Release();
  }
  VariantClear(&which);
  std::printf("%s %s %ld|%s\n", e.kind == EVENT_OBJECT_FOCUS ? "focus" : "selection", ClassOf(e.hwnd).c_str(),
              static_cast<long>(e.child), spoken.c_str());
  std::fflush(stdout);
}

int Listen(DWORD ms) {
  // Hooked for every process: Wine delivers nothing to a hook filtered by process id.
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  witness::Pump(ms, [] {
    while (!g_events.empty()) {
      const Event e = g_events.front();
      g_events.erase(g_events.begin());
      Tell(e);
    }
  });
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
  const int rc = what == L"now"                   ? Now()
                 : what == L"menu"                ? Menu()
                 : what == L"client" && argc >= 3 ? Client(argv[2])
                 : what == L"focus" && argc >= 3  ? Focus(argv[2])
                 : what == L"keys" && argc >= 3   ? Keys(argv[2], argc - 3, argv + 3)
                 : what == L"scheme"              ? Scheme()
                 : what == L"listen" && argc >= 3 ? Listen(static_cast<DWORD>(_wtol(argv[2])))
                                                  : 2;
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
