#include "bar/window_state.h"

#include <array>

namespace velmora {

WindowState ParseWindowState(const std::optional<std::vector<std::string>>& lines,
                             const NumberFormat& fmt) {
  WindowState state;
  if (!lines) return state;
  const std::array<float WindowState::*, 3> fields = {&WindowState::top, &WindowState::left,
                                                      &WindowState::width};
  for (std::size_t i = 0; i < fields.size() && i < lines->size(); ++i) {
    std::optional<float> value = ParseSingle((*lines)[i], fmt);
    if (!value) break;  // keep what was read; the rest keeps its default
    state.*fields[i] = *value;
  }
  return state;
}

std::vector<std::string> FormatWindowState(const WindowState& state, const NumberFormat& fmt) {
  return {FormatSingle(state.top, fmt), FormatSingle(state.left, fmt),
          FormatSingle(state.width, fmt)};
}

}  // namespace velmora
