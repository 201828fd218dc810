#pragma once
// PBKDF2 with HMAC-SHA-256, done by the system's cryptography
// (platform/system_crypto.h). The password record is built on it; the
// published test vectors check it directly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/system_crypto.h"

namespace velmora {

// What does the work under Pbkdf2HmacSha256: the system's, or a test's
// stand-in that answers at once.
using Pbkdf2Derivation = bool (*)(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                                  std::uint32_t count, std::span<unsigned char> key);

// `length` bytes derived from the password bytes and salt; nullopt when the
// count, a size or the length is 0 or does not fit an int, or the system fails.
// A password longer than HMAC-SHA-256's block goes down as its SHA-256
// digest, which gives the same key at the cost of a short password.
std::optional<std::vector<unsigned char>> Pbkdf2HmacSha256(std::string_view password,
                                                           std::span<const unsigned char> salt, long long count,
                                                           std::size_t length,
                                                           Pbkdf2Derivation derive = &SystemPbkdf2HmacSha256);

// Whether the two equal byte for byte, in a time that does not depend on
// where they differ.
bool SameBytes(std::span<const unsigned char> a, std::span<const unsigned char> b);

// Overwrites the bytes in a way the compiler does not drop.
void WipeBytes(void* data, std::size_t size);

}  // namespace velmora
