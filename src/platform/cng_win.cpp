/*
 * Derives keys, hashes and draws random bytes through a table of BCrypt calls. The System
 * functions forward to whichever Cng ProgramCng picks: its own static one, or one that a
 * ScopedCngCalls has put in g_override. Each Cng caches two algorithm handles, opened under a
 * mutex and closed by its destructor. Failure is returned as false, never thrown by these wrappers
 * as a status.
 */
#include "platform/cng_win.h"

#include <atomic>

#include "platform/system_crypto.h"

namespace velmora {

namespace {

std::atomic<Cng*> g_override{nullptr};

// bcrypt.dll takes non-const buffers it only reads, and a pointer even for
// no bytes.
PUCHAR BytesOf(std::span<const unsigned char> bytes) {
  // An empty span may hold a null pointer; this byte gives a valid address while the length passed
  // stays 0.
  static unsigned char none = 0;
  return bytes.empty() ? &none : const_cast<PUCHAR>(bytes.data());
}

}  // namespace

Cng::Cng(const CngCalls& calls) : calls_(calls) {}

Cng::~Cng() {
  for (BCRYPT_ALG_HANDLE handle : {hmacSha256_, sha256_})
    if (handle) calls_.closeAlgorithmProvider(handle, 0);
}

// Each provider opens at its first use, not at start-up, where loading them
// would only delay the bar; kept from then on. One that would not open is
// tried again the next time.
BCRYPT_ALG_HANDLE Cng::Opened(BCRYPT_ALG_HANDLE& handle, ULONG flags) {
  // Held across the opening, so two threads at their first use cannot both open a provider and
  // lose one handle.
  std::lock_guard<std::mutex> lock(opening_);
  if (!handle) {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (BCRYPT_SUCCESS(calls_.openAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, flags)) && opened)
      handle = opened;
  }
  return handle;
}

bool Cng::Pbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                           std::uint32_t count, std::span<unsigned char> key) {
  // The HMAC flag is fixed when a provider is opened, so this and the plain hash need separate
  // handles for the same algorithm.
  const BCRYPT_ALG_HANDLE prf = Opened(hmacSha256_, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  if (prf && BCRYPT_SUCCESS(calls_.deriveKeyPbkdf2(prf, BytesOf(password), static_cast<ULONG>(password.size()),
                                                   BytesOf(salt), static_cast<ULONG>(salt.size()), count, key.data(),
                                                   static_cast<ULONG>(key.size()), 0)))
    return true;
  // Reached also when the provider would not open, so no earlier or partial content is left to
  // pass for a key.
  SecureZeroMemory(key.data(), key.size());
  return false;
}

bool Cng::Sha256(std::span<const unsigned char> data, std::span<unsigned char, 32> digest) {
  const BCRYPT_ALG_HANDLE sha = Opened(sha256_, 0);
  if (sha && BCRYPT_SUCCESS(calls_.hash(sha, nullptr, 0, BytesOf(data), static_cast<ULONG>(data.size()),
                                        digest.data(), static_cast<ULONG>(digest.size()))))
    return true;
  SecureZeroMemory(digest.data(), digest.size());
  return false;
}

bool Cng::RandomBytes(std::span<unsigned char> out) {
  // The system-preferred flag requires a null algorithm handle, so nothing has to be opened first.
  return BCRYPT_SUCCESS(
      calls_.genRandom(nullptr, out.data(), static_cast<ULONG>(out.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

Cng& ProgramCng() {
  static Cng system;
  Cng* chosen = g_override.load();
  return chosen ? *chosen : system;
}

// cng_ is declared before previous_ and so is built before its address is published. Scopes may
// nest if they end in reverse order, each restoring the one before.
ScopedCngCalls::ScopedCngCalls(const CngCalls& calls) : cng_(calls), previous_(g_override.exchange(&cng_)) {}

// Runs before cng_ is destroyed, so the override no longer points at it by then.
ScopedCngCalls::~ScopedCngCalls() { g_override.store(previous_); }

bool SystemPbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                            std::uint32_t count, std::span<unsigned char> key) {
  return ProgramCng().Pbkdf2HmacSha256(password, salt, count, key);
}

bool SystemSha256(std::span<const unsigned char> data, std::span<unsigned char, kSha256Bytes> digest) {
  return ProgramCng().Sha256(data, digest);
}

bool SystemRandomBytes(std::span<unsigned char> out) { return ProgramCng().RandomBytes(out); }

// Unlike a plain memset, SecureZeroMemory is not optimised away when the buffer is not read again.
void SystemWipe(void* data, std::size_t size) { SecureZeroMemory(data, size); }

}  // namespace velmora
