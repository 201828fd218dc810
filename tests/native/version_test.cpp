#include "settings/version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmora {
namespace {

// The head of a VS_VERSIONINFO block with the given file version words.
std::vector<std::byte> Block(std::uint32_t signature, std::uint16_t major, std::uint16_t minor, std::uint16_t build,
                             std::uint16_t revision) {
  std::vector<std::byte> b(92);
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    b[at] = std::byte(v & 0xFF);
    b[at + 1] = std::byte(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(at + 2, static_cast<std::uint16_t>(v >> 16));
  };
  put16(0, 92);
  put16(2, 52);
  const char16_t key[] = u"VS_VERSION_INFO";
  // The closing zero is copied too: 16 units fill bytes 6 to 37, and the value starts at the next
  // multiple of four, 40.
  for (std::size_t i = 0; i < std::size(key); ++i) put16(6 + 2 * i, key[i]);
  put32(40, signature);
  // Major 1 and minor 12 make 0x0001000C, stored low word first.
  put32(48, static_cast<std::uint32_t>(major) << 16 | minor);
  put32(52, static_cast<std::uint32_t>(build) << 16 | revision);
  return b;
}

TEST(VersionResource, GivesMajorMinorAndRevision) {
  const auto v = ParseVersionResource(Block(0xFEEF04BD, 1, 12, 0, 7));
  ASSERT_TRUE(v);
  EXPECT_EQ(VersionText(*v), "1.12.7");
  EXPECT_EQ(VersionText(*ParseVersionResource(Block(0xFEEF04BD, 1, 0, 3, 7))), "1.0.7");
}

TEST(VersionResource, RefusesWhatIsNoVersionBlock) {
  EXPECT_FALSE(ParseVersionResource(Block(0xFEEF04BC, 1, 0, 0, 7)));
  auto shortBlock = Block(0xFEEF04BD, 1, 0, 0, 7);
  // The version words end at byte 56 and are still there, so the length alone must cause the
  // refusal.
  shortBlock.resize(60);
  EXPECT_FALSE(ParseVersionResource(shortBlock));
  auto otherKey = Block(0xFEEF04BD, 1, 0, 0, 7);
  otherKey[6] = std::byte('X');
  EXPECT_FALSE(ParseVersionResource(otherKey));
}

}  // namespace
}  // namespace velmora
