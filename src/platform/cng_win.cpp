#include "platform/cng_win.h"

#include <atomic>

#include "platform/system_crypto.h"

namespace velmora {

namespace {

std::atomic<Cng*> g_override{nullptr};

// bcrypt.dll takes non-const buffers it only reads, and a pointer even for
// no bytes.
PUCHAR BytesOf(std::span<const unsigned char> bytes) {
  static unsigned char none = 0;
  return bytes.empty() ? &none : const_cast<PUCHAR>(bytes.data());
}

}  // namespace

Cng::Cng(const CngCalls& calls) : calls_(calls) {}

Cng::~Cng() {
  if (hmacSha256_) calls_.closeAlgorithmProvider(hmacSha256_, 0);
}

// Opened at the first derivation, not at start-up, where loading the
// providers would only delay the bar; kept from then on. One that would not
// open is tried again the next time.
BCRYPT_ALG_HANDLE Cng::HmacSha256() {
  std::lock_guard<std::mutex> lock(opening_);
  if (!hmacSha256_) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (BCRYPT_SUCCESS(calls_.openAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG)) &&
        handle)
      hmacSha256_ = handle;
  }
  return hmacSha256_;
}

bool Cng::Pbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                           std::uint32_t count, std::span<unsigned char> key) {
  const BCRYPT_ALG_HANDLE prf = HmacSha256();
  if (prf && BCRYPT_SUCCESS(calls_.deriveKeyPbkdf2(prf, BytesOf(password), static_cast<ULONG>(password.size()),
                                                   BytesOf(salt), static_cast<ULONG>(salt.size()), count, key.data(),
                                                   static_cast<ULONG>(key.size()), 0)))
    return true;
  SecureZeroMemory(key.data(), key.size());
  return false;
}

bool Cng::RandomBytes(std::span<unsigned char> out) {
  return BCRYPT_SUCCESS(
      calls_.genRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

Cng& ProgramCng() {
  static Cng system;
  Cng* chosen = g_override.load();
  return chosen ? *chosen : system;
}

ScopedCngCalls::ScopedCngCalls(const CngCalls& calls) : cng_(calls), previous_(g_override.exchange(&cng_)) {}

ScopedCngCalls::~ScopedCngCalls() { g_override.store(previous_); }

bool SystemPbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                            std::uint32_t count, std::span<unsigned char> key) {
  return ProgramCng().Pbkdf2HmacSha256(password, salt, count, key);
}

bool SystemRandomBytes(std::span<unsigned char> out) { return ProgramCng().RandomBytes(out); }

void SystemWipe(void* data, std::size_t size) { SecureZeroMemory(data, size); }

}  // namespace velmora
