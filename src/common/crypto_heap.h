#pragma once
// A small-block cache for libcrypto's allocations. A PBKDF2 iteration copies
// its HMAC contexts, which allocates and frees four small blocks: 2.4 million
// pairs for one 600 000-iteration check. The Windows heap takes about 60 ns
// a pair under Wine, half again the whole derivation, where glibc's takes a
// few; blocks kept on a per-thread list by size come back in a few.
#include <cstddef>

namespace velmora {

// Hands libcrypto's allocations to the cache; must come before libcrypto's
// first allocation, and is then a no-op. Only the Windows build uses it.
void UseCryptoHeap();

// The cache itself, in libcrypto's allocator signatures.
void* CryptoHeapAlloc(std::size_t size, const char* file, int line);
void* CryptoHeapRealloc(void* block, std::size_t size, const char* file, int line);
void CryptoHeapFree(void* block, const char* file, int line);

}  // namespace velmora
