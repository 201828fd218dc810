#pragma once
#include <windows.h>

#include <span>

#include "platform/screen_rect.h"

namespace velmora {

// Moves `hwnd` wholly onto a monitor's work area when `logo` (its logo, in
// client pixels) is out of reach on `monitors` (a monitor unplugged, a place
// edited by hand); its size is kept. True when it moved.
bool BringOntoScreen(HWND hwnd, const RECT& logo, std::span<const MonitorArea> monitors);

}  // namespace velmora
