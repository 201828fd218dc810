#pragma once
// The password record's key derivation, digest and random salt from bcrypt.dll, the
// system's own cryptography. The calls sit in a table, so that a test can
// make each one fail in turn.
#include <windows.h>
#include <bcrypt.h>

#include <cstdint>
#include <mutex>
#include <span>

namespace velmora {

struct CngCalls {
  decltype(&BCryptOpenAlgorithmProvider) openAlgorithmProvider = &BCryptOpenAlgorithmProvider;
  decltype(&BCryptCloseAlgorithmProvider) closeAlgorithmProvider = &BCryptCloseAlgorithmProvider;
  decltype(&BCryptDeriveKeyPBKDF2) deriveKeyPbkdf2 = &BCryptDeriveKeyPBKDF2;
  decltype(&BCryptGenRandom) genRandom = &BCryptGenRandom;
  decltype(&BCryptHash) hash = &BCryptHash;
};

class Cng {
 public:
  explicit Cng(const CngCalls& calls = CngCalls{});
  ~Cng();
  Cng(const Cng&) = delete;
  Cng& operator=(const Cng&) = delete;

  // PBKDF2 with HMAC-SHA-256 into `key`; false on any failure status, with
  // `key` wiped.
  bool Pbkdf2HmacSha256(std::span<const unsigned char> password, std::span<const unsigned char> salt,
                        std::uint32_t count, std::span<unsigned char> key);
  // SHA-256 of `data` into `digest`; false on any failure status, with
  // `digest` wiped.
  bool Sha256(std::span<const unsigned char> data, std::span<unsigned char, 32> digest);
  // The system-preferred generator; false on any failure status.
  bool RandomBytes(std::span<unsigned char> out);

 private:
  BCRYPT_ALG_HANDLE Opened(BCRYPT_ALG_HANDLE& handle, ULONG flags);

  CngCalls calls_;
  std::mutex opening_;
  BCRYPT_ALG_HANDLE hmacSha256_ = nullptr, sha256_ = nullptr;
};

// The one the program uses.
Cng& ProgramCng();

// For tests: a Cng over `calls` takes the program's place while this lives.
class ScopedCngCalls {
 public:
  explicit ScopedCngCalls(const CngCalls& calls);
  ~ScopedCngCalls();
  ScopedCngCalls(const ScopedCngCalls&) = delete;
  ScopedCngCalls& operator=(const ScopedCngCalls&) = delete;

 private:
  Cng cng_;
  Cng* previous_;
};

}  // namespace velmora
