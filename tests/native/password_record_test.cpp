/*
 * Checks the stored form of a password: a line is either a PBKDF2-HMAC-SHA-256 record, written as
 * tag, count, salt and key between '$' signs, or a clear password that opens with its own text. A
 * table of lines goes through IsPasswordRecord and CheckPassword together, so a line that narrowly
 * misses the record form must fall back to being a clear password. Further tests send lines from
 * MakePasswordRecord through the same two functions and compare the key derivation with OpenSSL
 * for long passwords. The tests share constants only, so their order does not matter.
 */
#include "common/password_record.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "../common/password_record_tests.h"
#include "../common/pbkdf2_vector_tests.h"

namespace velmora::testing {
namespace {

// Records made by an independent tool: PBKDF2-HMAC-SHA-256 of "secret" with
// the salt 00 01 .. 0f and two iterations, and of "パス" with another salt, once.
constexpr const char* kSecretKey = "b7de8e2ea9f558e11209d3b3e82202ab9266b8b173b225ac6f3dc9182eb70cd2";
// The count of 2 differs from the 600000 that MakePasswordRecord writes, so this record opens only
// if the count is taken from the line.
const std::string kSecret = std::string("pbkdf2-sha256$2$000102030405060708090a0b0c0d0e0f$") + kSecretKey;

// The hex digits in upper case; the tag stays as it is.
std::string UpperHex(std::string s) {
  // Starting at the first '$' spares the tag, which has to stay lower-case for the line to be a
  // record. Without a '$' find gives npos and the loop never runs.
  for (std::size_t i = s.find('$'); i < s.size(); ++i)
    if (s[i] >= 'a' && s[i] <= 'f') s[i] = static_cast<char>(s[i] - 'a' + 'A');
  return s;
}

// One stored line and what it must do. For a record, opens is the password behind it; for the
// other lines it is the line itself.
struct LineCase {
  const char* name;
  std::string line;
  bool record;
  std::string opens;     // a text that opens the lock
  std::string notOpens;  // one that does not
};

class PasswordLines : public ::testing::TestWithParam<LineCase> {};

// The flag alone would not show how a damaged record is treated: it has to open with its own text
// and refuse "secret".
TEST_P(PasswordLines, AreARecordOrAClearPassword) {
  const LineCase& c = GetParam();
  EXPECT_EQ(IsPasswordRecord(c.line), c.record);
  EXPECT_TRUE(CheckPassword(c.opens, c.line));
  EXPECT_FALSE(CheckPassword(c.notOpens, c.line));
}

// Everything after the count, so a row can vary the tag and the count alone: "pbkdf2-sha256$0002"
// + kTail is the kSecret record with leading zeros.
const std::string kTail = std::string("$000102030405060708090a0b0c0d0e0f$") + kSecretKey;

// The counts step past three limits: 10000001 is one above the accepted maximum, 2147483649 is
// 2^31 + 1 and does not fit a signed 32-bit int, and forty nines do not fit 64 bits. A parser that
// let the number wrap could take one of the last two for a valid count.
INSTANTIATE_TEST_SUITE_P(
    Table, PasswordLines,
    ::testing::Values(
        LineCase{"Record", kSecret, true, "secret", "Secret"},
        LineCase{"RecordIsNotItsOwnText", kSecret, true, "secret", kSecret},
        LineCase{"UpperCaseHex", UpperHex(kSecret), true, "secret", "secre"},
        LineCase{"JapanesePassword",
                 "pbkdf2-sha256$1$f0e1d2c3b4a5968778695a4b3c2d1e0f$"
                 "f325ca4cabb7b578406b31d7be5825ae7e93a8efcaa5e3abd4136631a172320a",
                 true, "パス", "パ"},
        LineCase{"LeadingZerosInTheCount", "pbkdf2-sha256$0002" + kTail, true, "secret", "secret "},
        LineCase{"ThirtyOneSaltDigits", "pbkdf2-sha256$2$00102030405060708090a0b0c0d0e0f$" + std::string(kSecretKey),
                 false, "pbkdf2-sha256$2$00102030405060708090a0b0c0d0e0f$" + std::string(kSecretKey), "secret"},
        LineCase{"SixtyFiveKeyDigits", kSecret + "0", false, kSecret + "0", "secret"},
        LineCase{"CountZero", "pbkdf2-sha256$0" + kTail, false, "pbkdf2-sha256$0" + kTail, "secret"},
        LineCase{"SignedCount", "pbkdf2-sha256$+2" + kTail, false, "pbkdf2-sha256$+2" + kTail, "secret"},
        LineCase{"FifthField", kSecret + "$x", false, kSecret + "$x", "secret"},
        LineCase{"EmptyFifthField", kSecret + "$", false, kSecret + "$", "secret"},
        LineCase{"LeadingBlank", " " + kSecret, false, " " + kSecret, "secret"},
        LineCase{"TrailingBlank", kSecret + " ", false, kSecret + " ", "secret"},
        LineCase{"BlankInTheCount", "pbkdf2-sha256$ 2" + kTail, false, "pbkdf2-sha256$ 2" + kTail, "secret"},
        LineCase{"OtherTag", "pbkdf2-sha512$2" + kTail, false, "pbkdf2-sha512$2" + kTail, "secret"},
        LineCase{"UpperCaseTag", "PBKDF2-SHA256$2" + kTail, false, "PBKDF2-SHA256$2" + kTail, "secret"},
        LineCase{"NotHex", "pbkdf2-sha256$2$g00102030405060708090a0b0c0d0e0f$" + std::string(kSecretKey), false,
                 "pbkdf2-sha256$2$g00102030405060708090a0b0c0d0e0f$" + std::string(kSecretKey), "secret"},
        LineCase{"CountAboveTheBound", "pbkdf2-sha256$10000001" + kTail, false, "pbkdf2-sha256$10000001" + kTail,
                 "secret"},
        LineCase{"CountPastInt", "pbkdf2-sha256$2147483649" + kTail, false, "pbkdf2-sha256$2147483649" + kTail,
                 "secret"},
        LineCase{"CountOfFortyDigits", "pbkdf2-sha256$" + std::string(40, '9') + kTail, false,
                 "pbkdf2-sha256$" + std::string(40, '9') + kTail, "secret"},
        LineCase{"Clear", "Hunter2", false, "Hunter2", "hunter2"},
        LineCase{"Empty", "", false, "", " "}),
    [](const auto& test) { return std::string(test.param.name); });

// Pairs with the CountAboveTheBound row: 10000000 is accepted and 10000001 is not, so the limit is
// inclusive.
TEST(PasswordRecord, TheBoundItselfIsStillARecord) {
  // Only parsed: checking it would take the seconds the bound allows.
  EXPECT_TRUE(IsPasswordRecord("pbkdf2-sha256$10000000" + kTail));
}

TEST(PasswordRecord, TwoRecordsOfOnePasswordDifferAndBothOpen) {
  const auto first = MakePasswordRecord("ひみつ pw");
  const auto second = MakePasswordRecord("ひみつ pw");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  for (const std::string& line : {*first, *second}) {
    // "pbkdf2-sha256$600000$" + 32 + "$" + 64, lower-case.
    EXPECT_TRUE(line.starts_with("pbkdf2-sha256$600000$")) << line;
    // 21 characters up to the second '$', 32 salt digits, one '$' and 64 key digits make 118.
    EXPECT_EQ(line.size(), 21u + 32 + 1 + 64);
    // Reading accepts upper-case hex as well, so this is the check that holds the written form to
    // lower case.
    EXPECT_EQ(line.find_first_of("ABCDEF"), std::string::npos);
    EXPECT_TRUE(IsPasswordRecord(line));
    EXPECT_TRUE(CheckPassword("ひみつ pw", line));
    EXPECT_FALSE(CheckPassword("ひみつ", line));
  }
}

// An empty password still gives a full record, unlike the empty line in the table, which is a
// clear password.
TEST(PasswordRecord, OfTheEmptyPasswordOpensOnlyWithNothing) {
  const auto line = MakePasswordRecord("");
  ASSERT_TRUE(line);
  EXPECT_TRUE(CheckPassword("", *line));
  EXPECT_FALSE(CheckPassword(" ", *line));
}

class LongPasswordsAgainstOpenSsl : public ::testing::TestWithParam<LongPasswordVector> {};

// OpenSSL's own PBKDF2 of the raw password, whose HMAC does the hashing of a
// long key itself: the key the program derives must be that one.
TEST_P(LongPasswordsAgainstOpenSsl, GiveTheKeyOfTheRawPassword) {
  const std::string password = LongPassword(GetParam().size);
  std::vector<unsigned char> raw(32);
  // OpenSSL returns 1 on success; stopping on anything else keeps the zero-filled buffer from
  // passing as the expected key.
  ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(kLongPasswordSalt.data()),
                              static_cast<int>(kLongPasswordSalt.size()), static_cast<int>(kLongPasswordCount),
                              EVP_sha256(), 32, raw.data()),
            1);
  const auto key = Pbkdf2HmacSha256(password, BytesOf(kLongPasswordSalt), kLongPasswordCount, 32);
  ASSERT_TRUE(key.has_value());
  // Program, OpenSSL and the listed vector must all agree, so a failure here or on the next line
  // tells which of them is off.
  EXPECT_EQ(HexOf(*key), HexOf(raw));
  EXPECT_EQ(HexOf(raw), GetParam().keyHex);
}

INSTANTIATE_TEST_SUITE_P(Hashlib, LongPasswordsAgainstOpenSsl, ::testing::ValuesIn(kLongPasswordVectors),
                         [](const auto& test) { return std::string(test.param.name); });

// Dropping just the last of 100000 bytes must fail, so the whole paste has to count and not only
// its beginning.
TEST(PasswordRecord, OfAPasteOpensWithItOnly) {
  const std::string paste = LongPassword(100000);
  const auto line = MakePasswordRecord(paste);
  ASSERT_TRUE(line);
  EXPECT_TRUE(CheckPassword(paste, *line));
  EXPECT_FALSE(CheckPassword(paste.substr(0, 99999), *line));
}

}  // namespace
}  // namespace velmora::testing
