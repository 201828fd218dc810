// A screen reader's view of the program from another process: the window's
// accessible object as AccessibleObjectFromWindow hands it over, and the
// events a reader hooks.
//   reader_witness dump CLASS       the first visible window of CLASS: a line
//                                   "window NAME|ROLE|STATE|COUNT", then per child
//                                   "N|NAME|ROLE|STATE|X,Y,W,H|ACTION|VALUE"
//                                   (ROLE and STATE in hex, location on the screen)
//   reader_witness do CLASS N       the default action of child N; prints the HRESULT
//   reader_witness events CLASS MS  events of that window for MS milliseconds, one
//                                   line each: "name|value|show|hide CHILD MS TEXT",
//                                   MS since the hook went in, TEXT the child's
//                                   name or value as it is then;
//                                   "ready" once the hook is in
// Text is UTF-8. Exit code 0 when the window was there.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

// Our own copy: mingw's oleacc import library makes its IID an import stub.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

HWND g_window = nullptr;
ULONGLONG g_start = 0;
IAccessible* g_object = nullptr;

std::string Utf8(const wchar_t* text) {
  if (!text) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::string Take(BSTR text) {
  std::string out = Utf8(text);
  SysFreeString(text);
  return out;
}

VARIANT Child(long n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

long Long(IAccessible* a, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long n) {
  VARIANT out;
  VariantInit(&out);
  if (FAILED((a->*get)(Child(n), &out)) || out.vt != VT_I4) return -1;
  return out.lVal;
}

std::string Text(IAccessible* a, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long n) {
  BSTR text = nullptr;
  if (FAILED((a->*get)(Child(n), &text))) return "?";
  return Take(text);
}

HWND FindShown(const wchar_t* cls) {
  HWND found = nullptr;
  for (HWND w = FindWindowW(cls, nullptr); w; w = FindWindowExW(nullptr, w, cls, nullptr))
    if (IsWindowVisible(w)) {
      found = w;
      break;
    }
  return found;
}

bool Open(const wchar_t* cls) {
  g_window = FindShown(cls);
  if (!g_window) {
    std::printf("no window\n");
    return false;
  }
  const HRESULT hr = AccessibleObjectFromWindow(g_window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                reinterpret_cast<void**>(&g_object));
  if (FAILED(hr) || !g_object) {
    std::printf("no object %08lx\n", static_cast<unsigned long>(hr));
    return false;
  }
  return true;
}

int Dump() {
  long count = 0;
  g_object->get_accChildCount(&count);
  std::printf("window %s|%lx|%lx|%ld\n", Text(g_object, &IAccessible::get_accName, CHILDID_SELF).c_str(),
              Long(g_object, &IAccessible::get_accRole, CHILDID_SELF),
              Long(g_object, &IAccessible::get_accState, CHILDID_SELF), count);
  for (long n = 1; n <= count; ++n) {
    long x = 0, y = 0, w = 0, h = 0;
    g_object->accLocation(&x, &y, &w, &h, Child(n));
    std::printf("%ld|%s|%lx|%lx|%ld,%ld,%ld,%ld|%s|%s\n", n, Text(g_object, &IAccessible::get_accName, n).c_str(),
                Long(g_object, &IAccessible::get_accRole, n), Long(g_object, &IAccessible::get_accState, n), x, y, w,
                h, Text(g_object, &IAccessible::get_accDefaultAction, n).c_str(),
                Text(g_object, &IAccessible::get_accValue, n).c_str());
  }
  return 0;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (hwnd != g_window || object != OBJID_CLIENT) return;
  const char* kind = event == EVENT_OBJECT_NAMECHANGE    ? "name"
                     : event == EVENT_OBJECT_VALUECHANGE ? "value"
                     : event == EVENT_OBJECT_SHOW        ? "show"
                     : event == EVENT_OBJECT_HIDE        ? "hide"
                                                         : nullptr;
  if (!kind) return;
  const std::string text = event == EVENT_OBJECT_VALUECHANGE ? Text(g_object, &IAccessible::get_accValue, child)
                           : event == EVENT_OBJECT_NAMECHANGE ? Text(g_object, &IAccessible::get_accName, child)
                                                              : std::string();
  std::printf("%s %ld %llu %s\n", kind, static_cast<long>(child), GetTickCount64() - g_start, text.c_str());
  std::fflush(stdout);
}

int Events(DWORD ms) {
  // Hooked for every process: Wine delivers nothing to a hook filtered by process id.
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 1;
  g_start = GetTickCount64();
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
  if (argc < 3) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
  int rc = 1;
  if (Open(argv[2])) {
    if (what == L"dump") {
      rc = Dump();
    } else if (what == L"do" && argc >= 4) {
      const HRESULT hr = g_object->accDoDefaultAction(Child(_wtol(argv[3])));
      std::printf("%08lx\n", static_cast<unsigned long>(hr));
      rc = 0;
    } else if (what == L"events" && argc >= 4) {
      rc = Events(static_cast<DWORD>(_wtol(argv[3])));
    }
    g_object->Release();
  }
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
