#pragma once
// The bar's saved place and width ("Load.stg"): Top, Left, Width in twips.
#include <optional>
#include <string>
#include <vector>

#include "common/number_text.h"

namespace velmora {

inline constexpr const char* kWindowStateFile = "Load.stg";

struct WindowState {
  float top = 0;
  float left = 0;
  float width = 6525;
};

// Applies Top, Left, Width in that order and stops silently at the first
// missing line or non-number; what was read before stays. `lines` is nullopt
// for a missing file. Extra lines are ignored.
WindowState ParseWindowState(const std::optional<std::vector<std::string>>& lines,
                             const NumberFormat& fmt);
std::vector<std::string> FormatWindowState(const WindowState& state, const NumberFormat& fmt);

}  // namespace velmora
