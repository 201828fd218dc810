#pragma once
// "Setting" beside the exe: five lines, in this order. The settings dialog
// writes it whole; the lock and the start-up actions read it afresh each time.
#include <cstddef>

namespace velmora {

inline constexpr const char* kSettingsFile = "Setting";

// Zero-based line indices.
inline constexpr std::size_t kPasswordLine = 0;
inline constexpr std::size_t kMessageLine = 1;
inline constexpr std::size_t kClearRubbishBinLine = 2;
inline constexpr std::size_t kClearRecentLine = 3;
inline constexpr std::size_t kClearBgmListLine = 4;
inline constexpr std::size_t kSettingsLineCount = 5;

}  // namespace velmora
