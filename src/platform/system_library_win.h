#pragma once
// Libraries come from the system folder only: users unzip the bar into a
// folder that holds whatever else they downloaded, and Windows looks in the
// exe's own folder first for every name that is not one of its KnownDLLs.
#include <windows.h>

namespace velmora {

// Narrows every later load by bare name, the program's and the libraries'
// own, to the system folder. First thing in wWinMain.
void KeepDllSearchToSystem();

// A library by bare name (L"winmm.dll"), from the system folder only.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace velmora
