#pragma once
// The system's PBKDF2-HMAC-SHA-256, SHA-256 and its secure random source,
// under the password record: bcrypt.dll in the Windows build (cng_win.cpp), OpenSSL's
// libcrypto from the distribution in the native one
// (system_crypto_openssl.cpp), which the tests hold the Windows side against.
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

// Fills `key` from the password bytes, the salt and the count. False on any
// failure, and `key` is then wiped. The caller keeps every size and the count
// within an int.
bool SystemPbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                            std::uint32_t count, std::span<unsigned char> key);

inline constexpr std::size_t kSha256Bytes = 32;

// The SHA-256 digest of `data` into `digest`. False on any failure, and
// `digest` is then wiped. The caller keeps the size within an int.
bool SystemSha256(std::span<const unsigned char> data, std::span<unsigned char, kSha256Bytes> digest);

// Fills `out` from the system's cryptographically secure source; false when
// the source fails, and `out` then holds nothing to use.
bool SystemRandomBytes(std::span<unsigned char> out);

// Overwrites the bytes in a way the compiler does not drop.
void SystemWipe(void* data, std::size_t size);

}  // namespace velmora
