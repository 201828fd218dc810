#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/system_crypto.h"

namespace velmora {

namespace {

// An empty span may carry no pointer; the library wants one either way.
const unsigned char* BytesOf(std::span<const unsigned char> bytes) {
  // Static, so its address stays valid after the return; with a length of 0 the byte is not used.
  static const unsigned char kNone = 0;
  return bytes.empty() ? &kNone : bytes.data();
}

}  // namespace

bool SystemPbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                            std::uint32_t count, std::span<unsigned char> key) {
  const int ok = PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(BytesOf(password)), static_cast<int>(password.size()),
                                   BytesOf(salt), static_cast<int>(salt.size()), static_cast<int>(count), EVP_sha256(),
                                   static_cast<int>(key.size()), key.data());
  if (ok == 1) return true;
  // A failed derivation may leave partial output, so the buffer is wiped before the caller sees
  // it.
  SystemWipe(key.data(), key.size());
  return false;
}

bool SystemSha256(std::span<const unsigned char> data, std::span<unsigned char, kSha256Bytes> digest) {
  if (SHA256(BytesOf(data), data.size(), digest.data())) return true;
  SystemWipe(digest.data(), digest.size());
  return false;
}

bool SystemRandomBytes(std::span<unsigned char> out) {
  // Failure can be 0 or -1, and -1 would pass as true without the comparison.
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

void SystemWipe(void* data, std::size_t size) { OPENSSL_cleanse(data, size); }

}  // namespace velmora
