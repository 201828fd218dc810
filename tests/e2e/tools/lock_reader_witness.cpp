// A screen reader's view of the lock window from another process, and a
// program that tries to read the typed password out of it.
//   lock_reader_witness dump        the lock window as access_dump.h's Dump
//                                   prints it, then "box " and the password
//                                   box's own object as Describe prints it
//   lock_reader_witness do N        the default action of child N; prints the HRESULT
//   lock_reader_witness events MS   the lock window's object events for MS
//                                   milliseconds, as access_dump.h's Events prints them
//   lock_reader_witness read        every way tried to read the box's text
//                                   (and to unmask it), one line each:
//                                   "HOW RESULT 'TEXT'"
// Text is UTF-8. Exit code 0 when the lock window was there.
#include "access_dump.h"

namespace {

constexpr const wchar_t* kLockClass = L"VelmoraZariVevo";

HWND Box(HWND lock) { return FindWindowExW(lock, nullptr, L"EDIT", nullptr); }

// A busy lock must not hold the witness: every question has a bound.
LRESULT Ask(HWND box, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(box, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &answer)) return -1;
  return static_cast<LRESULT>(answer);
}

void Line(const char* how, long long result, const std::wstring& text) {
  std::printf("%s %lld '%s'\n", how, result, witness::Utf8(text.c_str()).c_str());
}

void Read(HWND box, IAccessible* lock) {
  IAccessible* own = witness::Open(box);
  std::printf("accValue-box %s\n", own ? witness::Text(own, &IAccessible::get_accValue, CHILDID_SELF).c_str() : "-");
  if (own) own->Release();
  std::printf("accValue-row %s\n", witness::Text(lock, &IAccessible::get_accValue, 2).c_str());

  wchar_t text[256] = {};
  Line("WM_GETTEXT", Ask(box, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text)), text);
  wchar_t line[256] = {};
  line[0] = 255;  // EM_GETLINE reads its buffer's size from its first word
  const LRESULT got = Ask(box, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line));
  Line("EM_GETLINE", got, std::wstring(line, got > 0 && got < 256 ? static_cast<size_t>(got) : 0));
  Line("WM_GETTEXTLENGTH", Ask(box, WM_GETTEXTLENGTH, 0, 0), L"");
  // Unmasked, the box would show the password to a screenshot.
  Ask(box, EM_SETPASSWORDCHAR, 0, 0);
  Line("EM_GETPASSWORDCHAR", Ask(box, EM_GETPASSWORDCHAR, 0, 0), L"");
  wchar_t title[256] = {};
  Line("GetWindowText", GetWindowTextW(box, title, 256), title);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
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
    }
    object->Release();
  }
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
