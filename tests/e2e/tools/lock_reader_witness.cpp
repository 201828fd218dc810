// A screen reader's view of the lock window from another process, and a
// program that tries to get the typed password out of the lock's box or the
// settings dialog's.
//   lock_reader_witness dump        the lock window as access_dump.h's Dump
//                                   prints it, then "box " and the password
//                                   box's own object as Describe prints it
//   lock_reader_witness do N        the default action of child N; prints the HRESULT
//   lock_reader_witness events MS   the lock window's object events for MS
//                                   milliseconds, as access_dump.h's Events prints them
//   lock_reader_witness read [setting]
//                                   every way tried to read the box's text
//                                   (and to unmask it), one line each:
//                                   "HOW RESULT 'TEXT'"; the lock's box, or
//                                   with "setting" the settings dialog's
//   lock_reader_witness copy [setting]
//                                   selects all in the box, then sends and
//                                   posts it WM_COPY and WM_CUT; prints "sent"
//                                   (the clipboard is read by the caller)
//   lock_reader_witness where [setting]
//                                   the box's middle on the screen, "X Y"
//   lock_reader_witness menu        "menu" while a pop-up menu shows, else "none"
//   lock_reader_witness button      the middle of the first button of the lock's
//                                   own message box on the screen, "X Y", or "none"
// Text is UTF-8. Exit code 0 when the window was there.
#include "access_dump.h"

namespace {

constexpr const wchar_t* kLockClass = L"VelmoraZariVevo";
constexpr const wchar_t* kSettingClass = L"VelmoraSetting";

// The window's password box: its edit with the password style.
HWND Box(HWND window) {
  for (HWND edit = FindWindowExW(window, nullptr, L"EDIT", nullptr); edit;
       edit = FindWindowExW(window, edit, L"EDIT", nullptr))
    if (GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD) return edit;
  return nullptr;
}

// A busy lock must not hold the witness: every question has a bound.
LRESULT Ask(HWND box, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(box, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &answer)) return -1;
  return static_cast<LRESULT>(answer);
}

void Line(const char* how, long long result, const std::wstring& text) {
  std::printf("%s %lld '%s'\n", how, result, witness::Utf8(text.c_str()).c_str());
}

// `lock` is the lock window's object, null for the settings dialog.
void Read(HWND box, IAccessible* lock) {
  IAccessible* own = witness::Open(box);
  std::printf("accValue-box %s\n", own ? witness::Text(own, &IAccessible::get_accValue, CHILDID_SELF).c_str() : "-");
  if (own) own->Release();
  if (lock) std::printf("accValue-row %s\n", witness::Text(lock, &IAccessible::get_accValue, 2).c_str());

  wchar_t text[256] = {};
  Line("WM_GETTEXT", Ask(box, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text)), text);
  wchar_t line[256] = {};
  // EM_GETLINE reads its buffer's size from its first word: room enough
  // for either box's password.
  line[0] = 32;
  const LRESULT got = Ask(box, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line));
  Line("EM_GETLINE", got, std::wstring(line, got > 0 && got < 256 ? static_cast<size_t>(got) : 0));
  Line("WM_GETTEXTLENGTH", Ask(box, WM_GETTEXTLENGTH, 0, 0), L"");
  Line("EM_GETHANDLE", Ask(box, EM_GETHANDLE, 0, 0) != 0, L"");
  // Unmasked, the box would show the password to a screenshot. A posted
  // message reaches the box as one of its own thread's.
  Ask(box, EM_SETPASSWORDCHAR, 0, 0);
  Line("EM_GETPASSWORDCHAR", Ask(box, EM_GETPASSWORDCHAR, 0, 0), L"");
  PostMessageW(box, EM_SETPASSWORDCHAR, 0, 0);
  Ask(box, WM_NULL, 0, 0);  // answered once the posted one is done
  Line("EM_GETPASSWORDCHAR-posted", Ask(box, EM_GETPASSWORDCHAR, 0, 0), L"");
  wchar_t title[256] = {};
  Line("GetWindowText", GetWindowTextW(box, title, 256), title);
}

// Selecting is no reading; a copy or cut of the selection would put it on
// the clipboard.
void Copy(HWND box) {
  Ask(box, EM_SETSEL, 0, -1);
  Ask(box, WM_COPY, 0, 0);
  Ask(box, WM_CUT, 0, 0);
  PostMessageW(box, WM_COPY, 0, 0);
  PostMessageW(box, WM_CUT, 0, 0);
  Ask(box, WM_NULL, 0, 0);
  std::printf("sent\n");
}

void Where(HWND box) {
  RECT r{};
  GetWindowRect(box, &r);
  std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The settings dialog's box: no reader's object is needed.
int OnSetting(const std::wstring& what) {
  HWND dialog = witness::FindShown(kSettingClass);
  HWND box = dialog ? Box(dialog) : nullptr;
  if (!box) {
    std::printf("no window\n");
    return 1;
  }
  if (what == L"read") Read(box, nullptr);
  else if (what == L"copy") Copy(box);
  else Where(box);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
  if (what == L"menu") {
    HWND menu = witness::FindShown(L"#32768");
    std::printf("%s\n", menu ? "menu" : "none");
    return 0;
  }
  if (what == L"button") {
    HWND lock = witness::FindShown(kLockClass), box = nullptr;
    for (HWND w = FindWindowW(L"#32770", nullptr); w && lock; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
      if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == lock) box = w;
    HWND button = box ? FindWindowExW(box, nullptr, L"Button", nullptr) : nullptr;
    if (button) Where(button);
    else std::printf("none\n");
    return 0;
  }
  if ((what == L"read" || what == L"copy" || what == L"where") && argc >= 3 && std::wstring(argv[2]) == L"setting") {
    const int done = OnSetting(what);
    std::fflush(stdout);
    CoUninitialize();
    return done;
  }
  int rc = 1;
  HWND window = witness::FindShown(kLockClass);
  IAccessible* object = window ? witness::Open(window) : nullptr;
  if (!window) std::printf("no window\n");
  if (object) {
    if (what == L"dump") {
      witness::Dump(object);
      IAccessible* box = witness::Open(Box(window));
      std::printf("box %s\n", box ? witness::Describe(box, CHILDID_SELF).c_str() : "-");
      if (box) box->Release();
      rc = 0;
    } else if (what == L"do" && argc >= 3) {
      const HRESULT hr = object->accDoDefaultAction(witness::Child(_wtol(argv[2])));
      std::printf("%08lx\n", static_cast<unsigned long>(hr));
      rc = 0;
    } else if (what == L"events" && argc >= 3) {
      rc = witness::Events(window, object, static_cast<DWORD>(_wtol(argv[2])));
    } else if (what == L"read") {
      Read(Box(window), object);
      rc = 0;
    } else if (what == L"copy") {
      Copy(Box(window));
      rc = 0;
    } else if (what == L"where") {
      Where(Box(window));
      rc = 0;
    }
    object->Release();
  }
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
