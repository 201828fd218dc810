// A screen reader's view of the bar from another process: the window's
// accessible object as AccessibleObjectFromWindow hands it over, and the
// events a reader hooks.
//   reader_witness dump CLASS       the first visible window of CLASS, as
//                                   access_dump.h's Dump prints it
//   reader_witness do CLASS N       the default action of child N; prints the HRESULT
//   reader_witness events CLASS MS  the window's object events for MS milliseconds,
//                                   as access_dump.h's Events prints them
//   reader_witness outlive CLASS MS holds the object, prints "holding", waits
//                                   up to MS for the window to go, then asks
//                                   the object its name: prints "gone HRESULT"
//                                   (or "still there")
// Text is UTF-8. Exit code 0 when the window was there.
#include "access_dump.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  CoInitialize(nullptr);
  const std::wstring what = argv[1];
  int rc = 1;
  HWND window = witness::FindShown(argv[2]);
  IAccessible* object = window ? witness::Open(window) : nullptr;
  if (!window) std::printf("no window\n");
  if (object) {
    if (what == L"dump") {
      witness::Dump(object);
      rc = 0;
    } else if (what == L"do" && argc >= 4) {
      const HRESULT hr = object->accDoDefaultAction(witness::Child(_wtol(argv[3])));
      std::printf("%08lx\n", static_cast<unsigned long>(hr));
      rc = 0;
    } else if (what == L"outlive" && argc >= 4) {
      std::printf("holding\n");
      std::fflush(stdout);
      const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(_wtol(argv[3]));
      while (IsWindow(window) && GetTickCount64() < end) Sleep(50);
      if (IsWindow(window)) {
        std::printf("still there\n");
      } else {
        BSTR name = nullptr;
        const HRESULT hr = object->get_accName(witness::Child(CHILDID_SELF), &name);
        SysFreeString(name);
        std::printf("gone %08lx\n", static_cast<unsigned long>(hr));
      }
      rc = 0;
    } else if (what == L"events" && argc >= 4) {
      rc = witness::Events(window, object, static_cast<DWORD>(_wtol(argv[3])));
    }
    object->Release();
  }
  std::fflush(stdout);
  CoUninitialize();
  return rc;
}
