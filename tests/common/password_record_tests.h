#pragma once
// Records made elsewhere, for both test programs: include in one file of
// each. Every one opens with its own password only, and not once its key's
// first or last byte is changed.
#include <gtest/gtest.h>

#include <string>

#include "common/password_record.h"

namespace velmora::testing {

struct MadeElsewhere {
  const char* name;
  const char* password;
  const char* line;
  const char* wrong;  // a near miss
};

inline constexpr MadeElsewhere kRecordsMadeElsewhere[] = {
    // By the Windows build of 1.0.0.7, the last on the cross-built libcrypto.
    {"WindowsBuildWithLibcrypto", "古い鍵 old-key",
     "pbkdf2-sha256$600000$e3079d9cf9885fb4d1bb46b6ec61f58b$"
     "93beb010cd9c7a7a5406d5d79dbd2f905e249f95668bf06311479d5cd47192db",
     "古い鍵 old-Key"},
    // By Python's hashlib.pbkdf2_hmac("sha256", ...).
    {"PythonHashlib", "ひらけゴマ 2",
     "pbkdf2-sha256$600000$8c1f3a5e0b7d29c4e6a1f0d3b5c79e28$"
     "ed24c00a7516756e55cd9da996cf67f0ff9e17711b827f5d725388776af5a2ca",
     "ひらけゴマ 3"},
    // By another tool, with a small count and upper-case digits.
    {"UpperCaseSmallCount", "secret",
     "pbkdf2-sha256$2$000102030405060708090A0B0C0D0E0F$"
     "B7DCF3781E6CB8BC75FF4D6F4310E22E43AF83BE53E10D22B048EBAEA6899319",
     "secreT"},
};

// The line with the key's byte `index` (0 to 31) changed in its low digit.
inline std::string WithKeyByteChanged(std::string line, std::size_t index) {
  char& digit = line[line.rfind('$') + 1 + 2 * index + 1];
  digit = digit == '0' ? '1' : '0';
  return line;
}

class RecordsMadeElsewhere : public ::testing::TestWithParam<MadeElsewhere> {};

TEST_P(RecordsMadeElsewhere, OpenWithTheirPasswordOnly) {
  const MadeElsewhere& r = GetParam();
  ASSERT_TRUE(IsPasswordRecord(r.line));
  EXPECT_TRUE(CheckPassword(r.password, r.line));
  EXPECT_FALSE(CheckPassword(r.wrong, r.line));
}

TEST_P(RecordsMadeElsewhere, DoNotOpenOnceOneKeyByteDiffers) {
  const MadeElsewhere& r = GetParam();
  for (std::size_t index : {0u, 31u}) {
    const std::string changed = WithKeyByteChanged(r.line, index);
    ASSERT_TRUE(IsPasswordRecord(changed));
    EXPECT_FALSE(CheckPassword(r.password, changed)) << "key byte " << index;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordsMadeElsewhere, ::testing::ValuesIn(kRecordsMadeElsewhere),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace velmora::testing
