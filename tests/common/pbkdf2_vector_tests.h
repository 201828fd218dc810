#pragma once
// The vector tests, for both test programs: include in one file of each.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <span>
#include <string>

#include "common/pbkdf2.h"
#include "pbkdf2_vectors.h"

namespace velmora::testing {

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
  const auto key = Pbkdf2HmacSha256(v.password, salt, v.count, std::strlen(v.keyHex) / 2);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(HexOf(*key), v.keyHex);
}

class Pbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Vector> {};

TEST_P(Pbkdf2Vectors, MatchThePublishedKey) { ExpectVector(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Published, Pbkdf2Vectors, ::testing::ValuesIn(kPbkdf2Vectors),
                         [](const auto& test) { return std::string(test.param.name); });

struct RefusedCall {
  const char* name;
  long long count;
  std::size_t length;
};

class Pbkdf2Refuses : public ::testing::TestWithParam<RefusedCall> {};

// Each would be cut to an int on its way down, or asks for nothing.
TEST_P(Pbkdf2Refuses, WhatDoesNotFitAnInt) {
  const unsigned char salt[16] = {};
  EXPECT_FALSE(Pbkdf2HmacSha256("pw", salt, GetParam().count, GetParam().length));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pbkdf2Refuses,
    ::testing::Values(RefusedCall{"CountZero", 0, 32}, RefusedCall{"CountNegative", -1, 32},
                      RefusedCall{"CountPastInt", static_cast<long long>(INT_MAX) + 1, 32},
                      // 2^32 + 1 is 1 in 32 bits: one iteration, if anything let it through.
                      RefusedCall{"CountOfTwoToTheThirtyTwoPlusOne", (1LL << 32) + 1, 32},
                      RefusedCall{"LengthZero", 1, 0},
                      RefusedCall{"LengthPastInt", 1, static_cast<std::size_t>(INT_MAX) + 1}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace velmora::testing
