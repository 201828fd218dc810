// The yardstick for the Windows build's password check: the system's own
// libcrypto deriving one 600 000-iteration key, as CheckPassword does.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

namespace {

void BM_SystemPbkdf2Sha256_600000(benchmark::State& state) {
  const unsigned char salt[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  unsigned char key[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC("ひみつ", 9, salt, sizeof salt, 600000, EVP_sha256(), sizeof key, key);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_SystemPbkdf2Sha256_600000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
