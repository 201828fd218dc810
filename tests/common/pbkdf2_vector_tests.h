#pragma once
// The vector tests, for both test programs: include in one file of each.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <vector>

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

// Stands in for the system's derivation: answers at once and notes what it
// was given, so a guard that lets a call through fails at once here rather
// than deriving 2^31 iterations.
struct FakeDerivation {
  static inline int calls = 0;
  static inline std::uint32_t count = 0;
  static inline std::size_t length = 0;
  static inline std::vector<unsigned char> password;

  static void Reset() {
    calls = 0;
    count = 0;
    length = 0;
    password.clear();
  }
  static bool Derive(std::span<const unsigned char> given, std::span<const unsigned char>, std::uint32_t iterations,
                     std::span<unsigned char> key) {
    ++calls;
    count = iterations;
    length = key.size();
    password.assign(given.begin(), given.end());
    if (!key.empty()) key[0] = 1;
    return true;
  }
};

struct RefusedCall {
  const char* name;
  long long count;
  std::size_t length;
};

inline void PrintTo(const RefusedCall& c, std::ostream* os) { *os << c.name; }

class Pbkdf2Refuses : public ::testing::TestWithParam<RefusedCall> {
 protected:
  void SetUp() override { FakeDerivation::Reset(); }
};

// Each would be cut to an int on its way down, or asks for nothing.
TEST_P(Pbkdf2Refuses, WhatDoesNotFitAnInt) {
  const unsigned char salt[16] = {};
  EXPECT_FALSE(Pbkdf2HmacSha256("pw", salt, GetParam().count, GetParam().length, &FakeDerivation::Derive));
  EXPECT_EQ(FakeDerivation::calls, 0) << "count " << FakeDerivation::count << ", length " << FakeDerivation::length;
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

TEST(Pbkdf2Passes, TheLargestCountWholeToTheSystem) {
  FakeDerivation::Reset();
  const unsigned char salt[16] = {};
  const auto key = Pbkdf2HmacSha256("pw", salt, INT_MAX, 32, &FakeDerivation::Derive);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(FakeDerivation::calls, 1);
  EXPECT_EQ(FakeDerivation::count, static_cast<std::uint32_t>(INT_MAX));
  EXPECT_EQ(key->size(), 32u);
}

inline std::span<const unsigned char> BytesOf(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

inline void PrintTo(const LongPasswordVector& v, std::ostream* os) { *os << v.size << " bytes"; }

class Pbkdf2LongPasswords : public ::testing::TestWithParam<LongPasswordVector> {};

// The same key as a PBKDF2 that hashes nothing beforehand.
TEST_P(Pbkdf2LongPasswords, GiveHashlibsKey) {
  const auto key =
      Pbkdf2HmacSha256(LongPassword(GetParam().size), BytesOf(kLongPasswordSalt), kLongPasswordCount, 32);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(HexOf(*key), GetParam().keyHex);
}

// Past the block, the system gets the digest: its cost no longer grows with
// the password.
TEST_P(Pbkdf2LongPasswords, ReachTheSystemAsTheirDigest) {
  FakeDerivation::Reset();
  const std::string password = LongPassword(GetParam().size);
  ASSERT_TRUE(Pbkdf2HmacSha256(password, BytesOf(kLongPasswordSalt), kLongPasswordCount, 32,
                               &FakeDerivation::Derive));
  ASSERT_EQ(FakeDerivation::calls, 1);
  EXPECT_EQ(FakeDerivation::count, static_cast<std::uint32_t>(kLongPasswordCount));
  if (GetParam().passedDownHex) {
    EXPECT_EQ(HexOf(FakeDerivation::password), GetParam().passedDownHex);
  } else {
    EXPECT_EQ(HexOf(FakeDerivation::password), HexOf({password.begin(), password.end()}));
  }
}

INSTANTIATE_TEST_SUITE_P(Hashlib, Pbkdf2LongPasswords, ::testing::ValuesIn(kLongPasswordVectors),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace velmora::testing
