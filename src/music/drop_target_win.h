#pragma once
// An OLE drop target that takes lists of shell files (CF_HDROP) and hands
// their paths, in order, to a callback.
#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora {

class FileDropTarget final : public IDropTarget {
 public:
  using OnDrop = std::function<void(const std::vector<std::string>& paths)>;
  explicit FileDropTarget(OnDrop onDrop) : onDrop_(std::move(onDrop)) {}

  // Registers on `hwnd`; the window's destruction must be preceded by Revoke.
  bool Register(HWND hwnd);
  void Revoke();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;

  static std::vector<std::string> PathsOf(IDataObject* data);

 private:
  OnDrop onDrop_;
  HWND hwnd_ = nullptr;
  LONG refs_ = 1;
  bool acceptable_ = false;
};

}  // namespace velmora
