#pragma once
// PBKDF2 with HMAC-SHA-256, done by libcrypto. The password record is built on
// it; the published test vectors check it directly.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

// `length` bytes derived from the password bytes and salt; nullopt when a
// length or the count does not fit the library's int, or the library fails.
std::optional<std::vector<unsigned char>> Pbkdf2HmacSha256(std::string_view password,
                                                           std::span<const unsigned char> salt, long long count,
                                                           std::size_t length);

// Overwrites the bytes in a way the compiler does not drop.
void WipeBytes(void* data, std::size_t size);

}  // namespace velmora
