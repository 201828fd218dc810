#pragma once
#include <windows.h>

namespace velmora {

// Moves `hwnd` onto the nearest monitor's work area when it stands off every
// monitor (a monitor unplugged, a place edited by hand); its size is kept.
// True when it moved.
bool BringOntoScreen(HWND hwnd);

}  // namespace velmora
