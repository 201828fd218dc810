#pragma once
// The monitors the system shows, in the portable rules' terms.
#include <vector>

#include "platform/screen_rect.h"

namespace velmora {

// Every monitor of the desktop with its work area; empty when the system
// names none.
std::vector<MonitorArea> DisplayMonitors();

// The primary monitor, the one whose top-left corner is 0,0.
MonitorArea PrimaryMonitor();

}  // namespace velmora
