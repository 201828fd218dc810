// The password record in the Windows build: the cross-built libcrypto.
#include "common/password_record.h"

#include <gtest/gtest.h>

#include "../common/pbkdf2_vector_tests.h"

namespace velmora::testing {
namespace {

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
