/*
 * Gives accessible objects their shared COM part: text answers, interface lookup and a reference
 * count that starts at one for the creator. The last Release calls Cut and then deletes the
 * object.
 */
#include "platform/accessible_com_win.h"

#include "platform/wide_win.h"

namespace velmora {

HRESULT AccessText(const std::string& utf8, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (utf8.empty()) return S_FALSE;
  *out = SysAllocString(Wide(utf8).c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE AccessibleBase::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIAccessible)) {
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE AccessibleBase::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG STDMETHODCALLTYPE AccessibleBase::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) {
    // Called here and not from the base destructor, where a virtual call would no longer reach the
    // derived class.
    Cut();
    delete this;
  }
  return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE AccessibleBase::GetTypeInfoCount(UINT* n) {
  if (n) *n = 0;
  return S_OK;
}

}  // namespace velmora
