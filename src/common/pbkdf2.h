#pragma once
// PBKDF2 with HMAC-SHA-256, done by the system's cryptography
// (platform/system_crypto.h). The password record is built on it; the
// published test vectors check it directly.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

// `length` bytes derived from the password bytes and salt; nullopt when the
// count, a size or the length is 0 or does not fit an int, or the system fails.
std::optional<std::vector<unsigned char>> Pbkdf2HmacSha256(std::string_view password,
                                                           std::span<const unsigned char> salt, long long count,
                                                           std::size_t length);

// Whether the two equal byte for byte, in a time that does not depend on
// where they differ.
bool SameBytes(std::span<const unsigned char> a, std::span<const unsigned char> b);

// Overwrites the bytes in a way the compiler does not drop.
void WipeBytes(void* data, std::size_t size);

}  // namespace velmora
