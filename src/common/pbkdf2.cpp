#include "common/pbkdf2.h"

#include "common/crypto_heap.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

namespace velmora {

std::optional<std::vector<unsigned char>> Pbkdf2HmacSha256(std::string_view password,
                                                           std::span<const unsigned char> salt, long long count,
                                                           std::size_t length) {
  if (count < 1 || count > INT_MAX || password.size() > INT_MAX || salt.size() > INT_MAX || length == 0 ||
      length > INT_MAX)
    return std::nullopt;
  UseCryptoHeap();
  std::vector<unsigned char> key(length);
  // An empty view may carry no pointer; the library wants one either way.
  const char* pass = password.empty() ? "" : password.data();
  static const unsigned char kNoSalt = 0;
  const unsigned char* saltBytes = salt.empty() ? &kNoSalt : salt.data();
  if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltBytes, static_cast<int>(salt.size()),
                        static_cast<int>(count), EVP_sha256(), static_cast<int>(length), key.data()) != 1) {
    WipeBytes(key.data(), key.size());
    return std::nullopt;
  }
  return key;
}

void WipeBytes(void* data, std::size_t size) {
  if (data && size) OPENSSL_cleanse(data, size);
}

}  // namespace velmora
