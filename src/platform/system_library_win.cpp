#include "platform/system_library_win.h"

#include <delayimp.h>

namespace velmora {

void KeepDllSearchToSystem() {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Loads that ask for the altered search order (a COM server by its full
  // path, for one) skip the default directories: this keeps the current
  // folder out of theirs.
  SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace velmora

namespace {

// The delay-load helper would take a plain LoadLibraryA: hand it the system
// folder's copy instead, whenever the load happens, even before wWinMain has
// narrowed the search. A null answer lets the helper load it itself, and
// the narrowed search still holds then.
FARPROC WINAPI LoadDelayedFromSystem(unsigned notice, PDelayLoadInfo info) {
  if (notice != dliNotePreLoadLibrary) return nullptr;
  return reinterpret_cast<FARPROC>(LoadLibraryExA(info->szDll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

}  // namespace

// The helper's hook, set before any code runs; the library's own empty
// definition is then left out of the link.
extern "C" {
PfnDliHook __pfnDliNotifyHook2 = LoadDelayedFromSystem;
}
