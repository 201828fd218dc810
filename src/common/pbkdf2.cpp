#include "common/pbkdf2.h"

#include <array>
#include <climits>

namespace velmora {

namespace {

// HMAC-SHA-256 first hashes a key longer than this (RFC 2104).
constexpr std::size_t kHmacSha256Block = 64;

}  // namespace

std::optional<std::vector<unsigned char>> Pbkdf2HmacSha256(std::string_view password,
                                                           std::span<const unsigned char> salt, long long count,
                                                           std::size_t length, Pbkdf2Derivation derive) {
  // An int bounds all of them: OpenSSL takes nothing wider, and a count cut
  // down to one would make a weak key without a word.
  if (count < 1 || count > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX || length == 0 ||
      length > INT_MAX)
    return std::nullopt;
  std::span<const unsigned char> passwordBytes(reinterpret_cast<const unsigned char*>(password.data()),
                                               password.size());
  // A long password goes down as the digest HMAC puts in its place: the same
  // key, at a short password's cost (Wine's bcrypt hashes a long key again in
  // every iteration: minutes for a long paste, with the lock taking no other try).
  std::array<unsigned char, kSha256Bytes> digest{};
  if (passwordBytes.size() > kHmacSha256Block) {
    if (!SystemSha256(passwordBytes, digest)) return std::nullopt;
    passwordBytes = digest;
  }
  std::vector<unsigned char> key(length);
  const bool derived = derive(passwordBytes, salt, static_cast<std::uint32_t>(count), key);
  WipeBytes(digest.data(), digest.size());
  if (!derived) return std::nullopt;
  return key;
}

bool SameBytes(std::span<const unsigned char> a, std::span<const unsigned char> b) {
  if (a.size() != b.size()) return false;
  // Every byte is looked at, and nothing branches on what they hold.
  volatile unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ = static_cast<unsigned char>(differ | (a[i] ^ b[i]));
  return differ == 0;
}

void WipeBytes(void* data, std::size_t size) {
  if (data && size) SystemWipe(data, size);
}

}  // namespace velmora
