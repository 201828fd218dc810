/*
 * Picks three version numbers out of the raw bytes of a version resource and joins them as text.
 * Size, key and signature are checked in that order before a number is taken.
 */
#include "settings/version.h"

#include <cstdint>

namespace velmora {

namespace {

// Little-endian, built byte by byte, so alignment does not matter. The caller must ensure that at
// + 3 lies inside the block.
std::uint32_t ReadU32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

}  // namespace

std::string VersionText(const ProgramVersion& v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

std::optional<ProgramVersion> ParseVersionResource(std::span<const std::byte> block) {
  // WORD length, WORD value length, WORD type, then the key "VS_VERSION_INFO"
  // in UTF-16 with its terminator, padded to 32 bits: the fixed info at 40.
  static constexpr char16_t kKey[] = u"VS_VERSION_INFO";
  constexpr std::size_t kKeyAt = 6, kFixedAt = 40, kFixedSize = 52;
  constexpr std::uint32_t kSignature = 0xFEEF04BD;
  // This one check for 92 bytes covers every read below.
  if (block.size() < kFixedAt + kFixedSize) return std::nullopt;
  // The count includes the terminator, so a longer key with the same start is refused.
  for (std::size_t i = 0; i < std::size(kKey); ++i) {
    const auto c = static_cast<char16_t>(static_cast<unsigned>(block[kKeyAt + 2 * i]) |
                                         static_cast<unsigned>(block[kKeyAt + 2 * i + 1]) << 8);
    if (c != kKey[i]) return std::nullopt;
  }
  if (ReadU32(block, kFixedAt) != kSignature) return std::nullopt;
  const std::uint32_t ms = ReadU32(block, kFixedAt + 8), ls = ReadU32(block, kFixedAt + 12);
  return ProgramVersion{static_cast<int>(ms >> 16), static_cast<int>(ms & 0xFFFF), static_cast<int>(ls & 0xFFFF)};
}

}  // namespace velmora
