/*
 * Answers OLE's drag-and-drop calls for one window and turns an accepted drop into a list of UTF-8
 * paths. DragEnter checks once whether the data offers a file list and keeps the answer in
 * acceptable_, which DragOver reads for its effect; DragLeave and Drop clear it. Drop reads the
 * paths itself through PathsOf and runs the callback only when the source allows copying and at
 * least one path came out.
 */
#include "music/drop_target_win.h"

#include <shellapi.h>

#include "platform/wide_win.h"

namespace velmora {

namespace {
// An index of -1 asks for the whole content, and TYMED_HGLOBAL for a memory handle, which is what
// PathsOf locks.
FORMATETC HdropFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// `allowed` holds the effects the source allows. The files are only read,
// so copy is the one effect taken: answering move could let the source
// delete its files.
DWORD Answer(bool acceptable, DWORD allowed) {
  return acceptable && (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}
}  // namespace

bool FileDropTarget::Register(HWND hwnd) {
  hwnd_ = hwnd;
  return SUCCEEDED(RegisterDragDrop(hwnd, this));
}

void FileDropTarget::Revoke() {
  if (hwnd_) RevokeDragDrop(hwnd_);
  hwnd_ = nullptr;
}

HRESULT FileDropTarget::QueryInterface(REFIID riid, void** out) {
  if (riid == IID_IUnknown || riid == IID_IDropTarget) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

// The owner holds the object for the window's lifetime; the count only
// satisfies OLE's bookkeeping.
ULONG FileDropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
ULONG FileDropTarget::Release() { return static_cast<ULONG>(InterlockedDecrement(&refs_)); }

HRESULT FileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  FORMATETC fmt = HdropFormat();
  // Kept because DragOver is given no data object and could not ask again.
  acceptable_ = data && data->QueryGetData(&fmt) == S_OK;
  *effect = Answer(acceptable_, *effect);
  return S_OK;
}

HRESULT FileDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  *effect = Answer(acceptable_, *effect);
  return S_OK;
}

HRESULT FileDropTarget::DragLeave() {
  acceptable_ = false;
  return S_OK;
}

HRESULT FileDropTarget::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  acceptable_ = false;
  if (Answer(true, *effect) == DROPEFFECT_NONE) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  const std::vector<std::string> paths = PathsOf(data);
  if (paths.empty()) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  *effect = DROPEFFECT_COPY;
  onDrop_(paths);
  return S_OK;
}

std::vector<std::string> FileDropTarget::PathsOf(IDataObject* data) {
  std::vector<std::string> paths;
  if (!data) return paths;
  FORMATETC fmt = HdropFormat();
  STGMEDIUM medium{};
  if (data->GetData(&fmt, &medium) != S_OK) return paths;
  if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
      // The length leaves out the closing null, which the second call still writes: a path of 8
      // characters needs a buffer of 9 and is cut back to 8.
      const UINT len = DragQueryFileW(drop, i, nullptr, 0);
      std::wstring path(len + 1, L'\0');
      DragQueryFileW(drop, i, path.data(), len + 1);
      path.resize(len);
      paths.push_back(Utf8(path));
    }
    GlobalUnlock(medium.hGlobal);
  }
  ReleaseStgMedium(&medium);
  return paths;
}

}  // namespace velmora
