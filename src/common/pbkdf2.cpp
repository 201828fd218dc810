#include "common/pbkdf2.h"

#include <climits>
#include <cstdint>

#include "platform/system_crypto.h"

namespace velmora {

std::optional<std::vector<unsigned char>> Pbkdf2HmacSha256(std::string_view password,
                                                           std::span<const unsigned char> salt, long long count,
                                                           std::size_t length) {
  // An int bounds all of them: OpenSSL takes nothing wider, and a count cut
  // down to one would make a weak key without a word.
  if (count < 1 || count > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX || length == 0 ||
      length > INT_MAX)
    return std::nullopt;
  std::vector<unsigned char> key(length);
  const std::span<const unsigned char> passwordBytes(reinterpret_cast<const unsigned char*>(password.data()),
                                                     password.size());
  if (!SystemPbkdf2HmacSha256(passwordBytes, salt, static_cast<std::uint32_t>(count), key)) return std::nullopt;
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
