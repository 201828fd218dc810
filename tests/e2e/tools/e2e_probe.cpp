// A second program for the end-to-end tests: drags shell files onto a
// screen point as Explorer does, and reads the playlist window's list.
//   e2e_probe drop X Y FILE...   exit code 0 when the target took the drop;
//                                prints how long the drag call took, "drag N ms"
//   e2e_probe list               prints the playlist's "count selected left top right bottom"
//                                (the list's place on the screen), or "none"
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "hdrop_data_object.h"

namespace {


int Drop(int argc, wchar_t** argv) {
  if (argc < 5) return 2;
  std::vector<std::wstring> paths;
  for (int i = 4; i < argc; ++i) {
    wchar_t full[MAX_PATH * 4];
    GetFullPathNameW(argv[i], MAX_PATH * 4, full, nullptr);
    paths.emplace_back(full);
  }
  OleInitialize(nullptr);
  velmora::testing::HdropDataObject data(paths);
  velmora::testing::AlwaysDrop source;
  SetCursorPos(_wtoi(argv[2]), _wtoi(argv[3]));
  DWORD effect = DROPEFFECT_NONE;
  const ULONGLONG t0 = GetTickCount64();
  const HRESULT hr = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
  std::printf("drag %llu ms\n", GetTickCount64() - t0);
  OleUninitialize();
  return hr == DRAGDROP_S_DROP && effect == DROPEFFECT_COPY ? 0 : 1;
}

int List() {
  HWND playlist = FindWindowW(L"VelmoraPlaylist", nullptr);
  HWND list = playlist ? FindWindowExW(playlist, nullptr, L"LISTBOX", nullptr) : nullptr;
  if (!list) {
    std::printf("none\n");
    return 1;
  }
  RECT r;
  GetWindowRect(list, &r);
  std::printf("%ld %ld %ld %ld %ld %ld\n", static_cast<long>(SendMessageW(list, LB_GETCOUNT, 0, 0)),
              static_cast<long>(SendMessageW(list, LB_GETCURSEL, 0, 0)), r.left, r.top, r.right, r.bottom);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wcscmp(argv[1], L"drop") == 0) return Drop(argc, argv);
  if (argc >= 2 && std::wcscmp(argv[1], L"list") == 0) return List();
  return 2;
}
