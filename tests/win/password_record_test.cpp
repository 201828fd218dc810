// The password record in the Windows build: the cross-built libcrypto.
#include "common/password_record.h"

#include <gtest/gtest.h>

#include "../common/pbkdf2_vector_check.h"

namespace velmora::testing {
namespace {

class Pbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Vector> {};

TEST_P(Pbkdf2Vectors, MatchThePublishedKey) { ExpectVector(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Published, Pbkdf2Vectors, ::testing::ValuesIn(kPbkdf2Vectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordRecord, TwoRecordsOfOnePasswordDifferAndBothOpen) {
  const auto first = MakePasswordRecord("ひみつ");
  const auto second = MakePasswordRecord("ひみつ");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(CheckPassword("ひみつ", *first));
  EXPECT_TRUE(CheckPassword("ひみつ", *second));
  EXPECT_FALSE(CheckPassword("ひみ", *first));
}

}  // namespace
}  // namespace velmora::testing
