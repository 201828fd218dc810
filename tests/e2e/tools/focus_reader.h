#pragma once
// A reader following the keyboard's focus, as real readers do: each
// EVENT_OBJECT_FOCUS of any window is spoken as the object it names, its
// name, role and state; the object a window says has the focus; and keys
// another program posts to a window. Part of reader_witness.
#include <vector>

#include "access_dump.h"

namespace witness {

struct FocusEvent {
  HWND hwnd;
  LONG object, child;
  ULONGLONG ms;
};
inline std::vector<FocusEvent> g_focusEvents;

inline void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  // Asked later, from the loop: a question to another process here would
  // let the next event in while this one is half told.
  g_focusEvents.push_back({hwnd, object, child, GetTickCount64() - g_eventStart});
}

inline std::string ClassOf(HWND hwnd) {
  wchar_t name[128] = {};
  GetClassNameW(hwnd, name, 128);
  return Utf8(name);
}

// "NAME|ROLE|STATE", role and state in hex.
inline std::string Spoken(IAccessible* a, long child) {
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, "|%lx|%lx", Long(a, &IAccessible::get_accRole, child),
                Long(a, &IAccessible::get_accState, child));
  return Text(a, &IAccessible::get_accName, child) + numbers;
}

// "focus CLASS CHILD MS NAME|ROLE|STATE" for each focus event in `ms`
// milliseconds, after "ready" once the hook is in.
inline int Speak(DWORD ms) {
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocusEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!hook) return 1;
  g_eventStart = GetTickCount64();
  std::printf("ready\n");
  std::fflush(stdout);
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    while (!g_focusEvents.empty()) {
      const FocusEvent e = g_focusEvents.front();
      g_focusEvents.erase(g_focusEvents.begin());
      IAccessible* object = nullptr;
      VARIANT child;
      VariantInit(&child);
      std::string said = "?";
      if (SUCCEEDED(AccessibleObjectFromEvent(e.hwnd, static_cast<DWORD>(e.object), static_cast<DWORD>(e.child),
                                              &object, &child)) && object) {
        said = Spoken(object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF);
        object->Release();
      }
      std::printf("focus %s %ld %llu %s\n", ClassOf(e.hwnd).c_str(), static_cast<long>(e.child), e.ms, said.c_str());
      std::fflush(stdout);
    }
  }
  UnhookWinEvent(hook);
  return 0;
}

// "CHILD|NAME|ROLE|STATE" of what the window's object answers get_accFocus
// with: a child number, "0" for the object itself, "none" when it names none.
inline void Focused(IAccessible* a) {
  VARIANT focus;
  VariantInit(&focus);
  const HRESULT hr = a->get_accFocus(&focus);
  if (hr == S_OK && focus.vt == VT_I4) std::printf("%ld|%s\n", focus.lVal, Spoken(a, focus.lVal).c_str());
  else std::printf("none %08lx %d\n", static_cast<unsigned long>(hr), focus.vt);
  VariantClear(&focus);
}

// Posts each key's press and release to the window, as a program of the
// desktop can; "menu" posts a context-menu request as the keyboard makes it.
inline void PostKeys(HWND window, int count, wchar_t** keys) {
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
}

}  // namespace witness
