#pragma once
// What a screen reader asks a window, for the witnesses of this folder: the
// accessible object another process gets for a window, its children one line
// each, and the object events a reader hooks. Header only: each witness is
// one exe of its own.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace witness {

// Our own copy: mingw's oleacc import library makes its IID an import stub.
inline constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
inline constexpr IID kIDispatch = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline std::string Utf8(const wchar_t* text) {
  if (!text) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

inline std::string Take(BSTR text) {
  std::string out = Utf8(text);
  SysFreeString(text);
  return out;
}

inline VARIANT Child(long n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

inline long Long(IAccessible* a, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), long n) {
  VARIANT out;
  VariantInit(&out);
  if (FAILED((a->*get)(Child(n), &out)) || out.vt != VT_I4) {
    VariantClear(&out);
    return -1;
  }
  return out.lVal;
}

// "?" when the object refuses, so a refusal reads apart from an empty text.
inline std::string Text(IAccessible* a, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long n) {
  BSTR text = nullptr;
  if (FAILED((a->*get)(Child(n), &text))) return "?";
  return Take(text);
}

// The first visible top-level window of a class.
inline HWND FindShown(const wchar_t* cls) {
  for (HWND w = FindWindowW(cls, nullptr); w; w = FindWindowExW(nullptr, w, cls, nullptr))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

// The client object of a window, as a reader gets it; null (and a line
// saying why) when there is none.
inline IAccessible* Open(HWND window) {
  IAccessible* object = nullptr;
  const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                reinterpret_cast<void**>(&object));
  if (FAILED(hr) || !object) {
    std::printf("no object %08lx\n", static_cast<unsigned long>(hr));
    return nullptr;
  }
  return object;
}

// "NAME|ROLE|STATE|X,Y,W,H|ACTION|VALUE" of child n (CHILDID_SELF for the
// object itself); role and state in hex, the location on the screen.
inline std::string Describe(IAccessible* a, long n) {
  long x = 0, y = 0, w = 0, h = 0;
  if (FAILED(a->accLocation(&x, &y, &w, &h, Child(n)))) x = y = w = h = -1;
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "|%lx|%lx|%ld,%ld,%ld,%ld|", Long(a, &IAccessible::get_accRole, n),
                Long(a, &IAccessible::get_accState, n), x, y, w, h);
  return Text(a, &IAccessible::get_accName, n) + numbers + Text(a, &IAccessible::get_accDefaultAction, n) + "|" +
         Text(a, &IAccessible::get_accValue, n);
}

// The child n as an object of its own (a child window), or null for a
// simple child.
inline IAccessible* ChildObject(IAccessible* a, long n) {
  IDispatch* dispatch = nullptr;
  if (a->get_accChild(Child(n), &dispatch) != S_OK || !dispatch) return nullptr;
  IAccessible* child = nullptr;
  dispatch->QueryInterface(kIAccessible, reinterpret_cast<void**>(&child));
  dispatch->Release();
  return child;
}

// "window NAME|ROLE|STATE|X,Y,W,H|ACTION|VALUE|COUNT", then a line per child
// "N|NAME|..."; a child that is an object of its own is described as
// itself and marked "N*|...".
inline void Dump(IAccessible* a) {
  long count = 0;
  a->get_accChildCount(&count);
  std::printf("window %s|%ld\n", Describe(a, CHILDID_SELF).c_str(), count);
  for (long n = 1; n <= count; ++n) {
    if (IAccessible* child = ChildObject(a, n)) {
      std::printf("%ld*|%s\n", n, Describe(child, CHILDID_SELF).c_str());
      child->Release();
    } else {
      std::printf("%ld|%s\n", n, Describe(a, n).c_str());
    }
  }
  std::fflush(stdout);
}

// Runs the thread's messages for `ms` milliseconds, where an out-of-context
// hook's calls come in; `after` runs after each batch of them.
template <class After>
void Pump(DWORD ms, After after) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    after();
  }
}

// Prints the object events of `window` for `ms` milliseconds, one line each:
// "name|value|show|hide|focus|state|alert CHILD MS TEXT", MS since the hook
// went in, TEXT the child's name (or value) as `object` tells it then (an
// alert is spoken as its object's name). "ready" once the hooks are in.
inline IAccessible* g_eventObject = nullptr;
inline HWND g_eventWindow = nullptr;
inline ULONGLONG g_eventStart = 0;

inline void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (hwnd != g_eventWindow || object != OBJID_CLIENT) return;
  const char* kind = event == EVENT_OBJECT_NAMECHANGE    ? "name"
                     : event == EVENT_OBJECT_VALUECHANGE ? "value"
                     : event == EVENT_OBJECT_SHOW        ? "show"
                     : event == EVENT_OBJECT_HIDE        ? "hide"
                     : event == EVENT_OBJECT_STATECHANGE ? "state"
                     : event == EVENT_OBJECT_FOCUS       ? "focus"
                     : event == EVENT_SYSTEM_ALERT       ? "alert"
                                                         : nullptr;
  if (!kind) return;
  std::string text;
  if (g_eventObject && event == EVENT_OBJECT_VALUECHANGE) text = Text(g_eventObject, &IAccessible::get_accValue, child);
  if (g_eventObject && (event == EVENT_OBJECT_NAMECHANGE || event == EVENT_SYSTEM_ALERT)) text = Text(g_eventObject, &IAccessible::get_accName, child);
  std::printf("%s %ld %llu %s\n", kind, static_cast<long>(child), GetTickCount64() - g_eventStart, text.c_str());
  std::fflush(stdout);
}

inline int Events(HWND window, IAccessible* object, DWORD ms) {
  g_eventWindow = window;
  g_eventObject = object;
  // Hooked for every process: Wine delivers nothing to a hook filtered by process id.
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  HWINEVENTHOOK alerts =
      SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook || !alerts) return 1;
  g_eventStart = GetTickCount64();
  std::printf("ready\n");
  std::fflush(stdout);
  Pump(ms, [] {});
  UnhookWinEvent(alerts);
  UnhookWinEvent(hook);
  return 0;
}

}  // namespace witness
