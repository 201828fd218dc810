#pragma once
// What every accessible object of the program has alike: the interface's
// id, a text answer, the reference count and the dispatch part no reader
// uses.
#include <windows.h>
#include <oleacc.h>

#include <string>

namespace velmora {

// Our own copy: mingw's oleacc import library turns the shared one into an
// import stub, and marshalling then refuses the interface.
inline constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// A text for a reader; an empty one is S_FALSE and no string.
HRESULT AccessText(const std::string& utf8, BSTR* out);

class AccessibleBase : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

 protected:
  virtual ~AccessibleBase() = default;
  // Lets go of the window and whatever else the object holds; every later
  // question is told the object is gone.
  virtual void Cut() = 0;

 private:
  LONG refs_ = 1;
};

}  // namespace velmora
