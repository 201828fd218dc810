#pragma once
// What the tests ask of an accessible object, as a reader asks it.
#include <windows.h>
#include <oleacc.h>

#include <string>

#include "platform/accessible_com_win.h"

namespace velmora {

inline VARIANT Child(long n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// "?" when the object refuses, so a refusal reads apart from an empty name.
inline std::wstring NameOf(IAccessible* object, long child) {
  BSTR name = nullptr;
  if (object->get_accName(Child(child), &name) != S_OK) return L"?";
  std::wstring out(name, SysStringLen(name));
  SysFreeString(name);
  return out;
}

}  // namespace velmora
