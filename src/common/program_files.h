#pragma once
// Every line file the program keeps in its folder, for the chores that touch
// them all (each room names its own file where it reads and writes it).
#include <array>
#include <string_view>

namespace velmora {

inline constexpr std::array<std::string_view, 4> kProgramFiles = {"Load.stg", "Setting", "ClipCopy.stg",
                                                                  "playlist.stg"};

}  // namespace velmora
