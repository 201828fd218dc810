#pragma once
// The program's own version: major, minor, revision, as the exe's version
// resource carries them (file version major.minor.build.revision).
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace velmora {

struct ProgramVersion {
  int major, minor, revision;
};

// "1.0.7": plain decimals joined by dots.
std::string VersionText(const ProgramVersion& v);

// The fixed file information of a VS_VERSIONINFO resource block; nullopt for
// a block that is too short or is not one.
std::optional<ProgramVersion> ParseVersionResource(std::span<const std::byte> block);

}  // namespace velmora
