// A screen reader's view of the playlist's list and the clip editor's boxes
// from another process, through the objects AccessibleObjectFromWindow hands
// over for the controls themselves.
//   playlist_witness list    the playlist window's list, as access_dump.h's Dump prints it
//   playlist_witness boxes   the clip editor's edit boxes front to back, one
//                            line each as access_dump.h's Describe prints them
// Text is UTF-8. Exit code 0 when the control was there.
#include "access_dump.h"

namespace {

int List() {
  const HWND playlist = witness::FindShown(L"VelmoraPlaylist");
  const HWND list = playlist ? FindWindowExW(playlist, nullptr, L"LISTBOX", nullptr) : nullptr;
  IAccessible* object = list ? witness::Open(list) : nullptr;
  if (!object) return 1;
  witness::Dump(object);
  object->Release();
  return 0;
}

int Boxes() {
  const HWND editor = witness::FindShown(L"VelmoraCBCsetting");
  if (!editor) return 1;
  for (HWND child = GetWindow(editor, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[16] = {};
    GetClassNameW(child, cls, 16);
    if (lstrcmpiW(cls, L"Edit") != 0) continue;
    if (IAccessible* object = witness::Open(child)) {
      std::printf("%s\n", witness::Describe(object, CHILDID_SELF).c_str());
      object->Release();
    }
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
  const int rc = what == L"list" ? List() : what == L"boxes" ? Boxes() : 2;
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
