#pragma once
// The program's own version: major, minor, revision (resource 1.0.0.7).
#include <string>

namespace velmora {

struct ProgramVersion {
  int major, minor, revision;
};
inline constexpr ProgramVersion kVersion{1, 0, 7};

// "1.0.7": plain decimals joined by dots.
std::string VersionText(const ProgramVersion& v);

}  // namespace velmora
