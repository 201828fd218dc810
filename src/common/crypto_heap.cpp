#include "common/crypto_heap.h"

#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace velmora {

namespace {

constexpr std::size_t kStep = 16;       // size classes of 16 bytes
constexpr std::size_t kClasses = 64;    // up to 1 KiB
constexpr std::size_t kKeptPerClass = 32;

// 16 bytes before each block, so the block keeps malloc's alignment.
struct alignas(16) Header {
  std::size_t sizeClass;  // 0: a large block, not cached
  std::size_t capacity;   // bytes usable after the header
};
struct FreeBlock {
  FreeBlock* next;
};

// Plain data with no destructor: libcrypto frees at exit, after thread-local
// destructors would have run. Blocks still listed when a thread ends stay
// allocated, at most kClasses * kKeptPerClass small ones.
struct Cache {
  FreeBlock* lists[kClasses + 1];
  std::size_t counts[kClasses + 1];
};
thread_local Cache t_cache;

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

}  // namespace

void* CryptoHeapAlloc(std::size_t size, const char*, int) {
  const std::size_t sizeClass = size == 0 ? 1 : (size + kStep - 1) / kStep;
  if (sizeClass <= kClasses) {
    if (FreeBlock* b = t_cache.lists[sizeClass]) {
      t_cache.lists[sizeClass] = b->next;
      --t_cache.counts[sizeClass];
      return b;
    }
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + sizeClass * kStep));
    if (!h) return nullptr;
    *h = Header{sizeClass, sizeClass * kStep};
    return h + 1;
  }
  if (size > static_cast<std::size_t>(-1) - sizeof(Header)) return nullptr;
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!h) return nullptr;
  *h = Header{0, size};
  return h + 1;
}

void CryptoHeapFree(void* block, const char*, int) {
  if (!block) return;
  Header* h = HeaderOf(block);
  const std::size_t sizeClass = h->sizeClass;
  if (sizeClass != 0 && t_cache.counts[sizeClass] < kKeptPerClass) {
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_cache.lists[sizeClass];
    t_cache.lists[sizeClass] = b;
    ++t_cache.counts[sizeClass];
    return;
  }
  std::free(h);
}

void* CryptoHeapRealloc(void* block, std::size_t size, const char* file, int line) {
  if (!block) return CryptoHeapAlloc(size, file, line);
  if (size == 0) {
    CryptoHeapFree(block, file, line);
    return nullptr;
  }
  const std::size_t capacity = HeaderOf(block)->capacity;
  if (size <= capacity) return block;
  void* moved = CryptoHeapAlloc(size, file, line);
  if (!moved) return nullptr;  // the old block stays, as realloc leaves it
  std::memcpy(moved, block, capacity);
  CryptoHeapFree(block, file, line);
  return moved;
}

void UseCryptoHeap() {
#ifdef _WIN32
  static std::once_flag once;
  std::call_once(once, [] { CRYPTO_set_mem_functions(&CryptoHeapAlloc, &CryptoHeapRealloc, &CryptoHeapFree); });
#endif
}

}  // namespace velmora
