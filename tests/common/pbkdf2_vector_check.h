/*
 * Derives a key from a vector's inputs and compares it, as hex text, with the expected one.
 */
#pragma once
// One check of a vector against Pbkdf2HmacSha256, for both test builds.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "common/pbkdf2.h"
#include "pbkdf2_vectors.h"

namespace velmora::testing {

// High digit first and in lower case, so 0x0F gives "0f"; expected keys must be lower-case too.
inline std::string HexOf(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

inline void ExpectVector(const Pbkdf2Vector& v) {
  const std::span<const unsigned char> salt(reinterpret_cast<const unsigned char*>(v.salt.data()), v.salt.size());
  // Two hex digits make one byte: 64 digits ask for 32.
  const auto key = Pbkdf2HmacSha256(v.password, salt, v.count, std::strlen(v.keyHex) / 2);
  // Leaves the function on failure, before the empty result is dereferenced.
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(HexOf(*key), v.keyHex);
}

}  // namespace velmora::testing
