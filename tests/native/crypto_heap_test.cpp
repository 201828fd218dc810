/*
 * Allocates, resizes and frees blocks to check that a freed small block is handed out again, that
 * blocks are aligned and do not overlap, and that a resize keeps the contents.
 */
#include "common/crypto_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace velmora {
namespace {

TEST(CryptoHeap, AFreedSmallBlockComesBackForTheSameSize) {
  void* a = CryptoHeapAlloc(200, __FILE__, __LINE__);
  ASSERT_NE(a, nullptr);
  CryptoHeapFree(a, __FILE__, __LINE__);
  // Both 200 and 193 round up to 208, which is 13 * 16, so the block just freed fits this request.
  void* b = CryptoHeapAlloc(193, __FILE__, __LINE__);  // the same 16-byte class
  EXPECT_EQ(b, a);
  CryptoHeapFree(b, __FILE__, __LINE__);
}

TEST(CryptoHeap, BlocksAreAlignedAndApart) {
  void* blocks[100];
  for (std::size_t i = 0; i < std::size(blocks); ++i) {
    blocks[i] = CryptoHeapAlloc(i * 37, __FILE__, __LINE__);  // small and large, 0 included
    ASSERT_NE(blocks[i], nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % 16, 0u);
    std::memset(blocks[i], static_cast<int>(i), i * 37);
  }
  // Reading back starts only once all 100 blocks are filled, so an overlap shows as a byte with
  // another block's index. Indexes stop at 99, so each fits in one byte.
  for (std::size_t i = 0; i < std::size(blocks); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
    for (std::size_t j = 0; j < i * 37; ++j) ASSERT_EQ(bytes[j], i) << i;
    CryptoHeapFree(blocks[i], __FILE__, __LINE__);
  }
}

TEST(CryptoHeap, ReallocKeepsTheBytes) {
  const std::string text = "pbkdf2 context bytes";
  auto* p = static_cast<char*>(CryptoHeapAlloc(text.size(), __FILE__, __LINE__));
  std::memcpy(p, text.data(), text.size());
  p = static_cast<char*>(CryptoHeapRealloc(p, 5000, __FILE__, __LINE__));  // from a cached class to a large block
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, text.size()), text);
  // Touches the last of the 5000 bytes, far past the 20 copied ones.
  p[4999] = 'x';
  p = static_cast<char*>(CryptoHeapRealloc(p, 10, __FILE__, __LINE__));
  EXPECT_EQ(std::string(p, 10), text.substr(0, 10));
  EXPECT_EQ(CryptoHeapRealloc(p, 0, __FILE__, __LINE__), nullptr);  // frees it
  void* fresh = CryptoHeapRealloc(nullptr, 40, __FILE__, __LINE__);
  EXPECT_NE(fresh, nullptr);
  CryptoHeapFree(fresh, __FILE__, __LINE__);
  CryptoHeapFree(nullptr, __FILE__, __LINE__);
}

}  // namespace
}  // namespace velmora
