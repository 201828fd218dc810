/*
 * Tests turning single and 16-bit numbers into locale text and back. NumberFormat carries the
 * decimal separator and the negative sign, and fixed formats are passed in, so the results don't
 * depend on the machine's settings. Tables of cases feed the formatting and parsing calls
 * separately, and round trips then join the two. Text that can't be read or is out of range gives
 * nullopt, which keeps it apart from a real zero.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <iomanip>
#include <ostream>
#include <string>

namespace velmora {
namespace {

const NumberFormat kDot{".", "-"};
const NumberFormat kComma{",", "-"};
// A locale with a sign other than the ASCII hyphen (U+2212).
const NumberFormat kMinusSign{".", "\xE2\x88\x92"};

// Names the locale in test names, so equal texts in two locales stay apart.
std::ostream& operator<<(std::ostream& os, const NumberFormat& fmt) {
  return os << " [" << fmt.decimal << ' ' << fmt.negative << ']';
}

struct FormatCase {
  float value;
  NumberFormat fmt;
  const char* text;
  // googletest finds PrintTo through the argument's type and uses it to show the case. Nine
  // significant digits are enough to tell any two singles apart.
  friend void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << std::setprecision(9) << c.value << c.fmt;
  }
};

class FormatSingleTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSingleTest, WritesLocaleText) {
  EXPECT_EQ(FormatSingle(GetParam().value, GetParam().fmt), GetParam().text);
}

// At most seven significant digits are written: 1/3 becomes 0,3333333 and 1234567.5 becomes
// 1234568. Plain notation lasts while the whole part fits in seven digits, so 9999999 stays plain
// and 12345678 turns into 1,234568E+07; on the small side 0.0001 is plain and 0.00001 is 1E-05.
// The exponent has a sign and at least two digits, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatSingleTest,
    ::testing::Values(FormatCase{0.0f, kDot, "0"}, FormatCase{-0.0f, kDot, "0"},
                      FormatCase{6525.0f, kComma, "6525"}, FormatCase{-120.0f, kDot, "-120"},
                      FormatCase{11505.0f, kComma, "11505"},
                      FormatCase{1234567.0f, kDot, "1234567"},
                      FormatCase{9999999.0f, kDot, "9999999"},
                      FormatCase{1.5f, kDot, "1.5"}, FormatCase{1.5f, kComma, "1,5"},
                      FormatCase{-2.25f, kComma, "-2,25"}, FormatCase{0.1f, kDot, "0.1"},
                      FormatCase{0.0001f, kDot, "0.0001"},
                      FormatCase{1.0f / 3.0f, kComma, "0,3333333"},
                      FormatCase{1234567.5f, kDot, "1234568"},
                      FormatCase{-120.0f, kMinusSign, "\xE2\x88\x92" "120"},
                      FormatCase{-0.5f, kMinusSign, "\xE2\x88\x92" "0.5"},
                      FormatCase{12345678.0f, kComma, "1,234568E+07"},
                      FormatCase{1e10f, kDot, "1E+10"}, FormatCase{-1e10f, kDot, "-1E+10"},
                      FormatCase{1e-5f, kDot, "1E-05"},
                      // The exponent's sign is not the locale's negative sign.
                      FormatCase{1e-5f, kMinusSign, "1E-05"},
                      FormatCase{std::numeric_limits<float>::max(), kDot, "3.402823E+38"}));

TEST(FormatSingle, NonFiniteValuesWriteTextThatDoesNotReadBack) {
  for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    const std::string text = FormatSingle(v, kDot);
    EXPECT_FALSE(text.empty());
    // Whatever text is written, reading must refuse it, so a non-finite value can't come back from
    // a save.
    EXPECT_EQ(ParseSingle(text, kDot), std::nullopt) << text;
  }
}

// Values with at most seven significant digits, which is all a window
// position can hold, survive a save and a load unchanged.
TEST(FormatSingle, ReadsBackTheSameValue) {
  for (const NumberFormat& fmt : {kDot, kComma, kMinusSign}) {
    for (float v : {0.0f, 6525.0f, -120.0f, 1.5f, -2.25f, 0.1f, 1234567.0f, 1e10f, -3.5e-7f,
                    3.402823e38f, -1e-30f}) {
      const std::string text = FormatSingle(v, fmt);
      // The comparison is exact, with no tolerance. A value with more digits would fail here:
      // 12345678 is written as 1,234568E+07 with a comma and reads back as 12345680.
      EXPECT_EQ(ParseSingle(text, fmt), v) << text;
    }
  }
}

struct ParseCase {
  const char* text;
  NumberFormat fmt;
  std::optional<float> value;
  friend void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"' << c.fmt;
  }
};

class ParseSingleTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSingleTest, ReadsLocaleText) {
  EXPECT_EQ(ParseSingle(GetParam().text, GetParam().fmt), GetParam().value);
}

// Blanks around the number, a plus sign, leading zeros and an empty whole or fractional part are
// accepted, and so is the ASCII hyphen where the locale has another negative sign. Zero digits
// with a huge exponent are still zero, so 0e999999999999 must not count as overflow.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseSingleTest,
    ::testing::Values(
        ParseCase{"0", kDot, 0.0f}, ParseCase{"6525", kDot, 6525.0f},
        ParseCase{"-120", kDot, -120.0f}, ParseCase{"+5", kDot, 5.0f},
        ParseCase{"  300 ", kDot, 300.0f}, ParseCase{"\t42\t", kComma, 42.0f},
        ParseCase{"007", kDot, 7.0f}, ParseCase{"1.5", kDot, 1.5f},
        ParseCase{"1,5", kComma, 1.5f}, ParseCase{"-2,25", kComma, -2.25f},
        ParseCase{",5", kComma, 0.5f}, ParseCase{"5.", kDot, 5.0f},
        ParseCase{"1E+10", kDot, 1e10f}, ParseCase{"2,5e-3", kComma, 2.5e-3f},
        ParseCase{"1e3", kDot, 1000.0f}, ParseCase{"1,234568E+07", kComma, 12345680.0f},
        ParseCase{"\xE2\x88\x92" "120", kMinusSign, -120.0f},
        ParseCase{"-120", kMinusSign, -120.0f},
        ParseCase{"3.402823E+38", kDot, 3.402823e38f},
        ParseCase{"0.1", kDot, 0.1f},
        // Too small for a single is zero, not an error.
        ParseCase{"1E-50", kDot, 0.0f}, ParseCase{"0.0000000000000000000000000000000000000000000000001", kDot, 0.0f},
        ParseCase{"0e999999999999", kDot, 0.0f}));

// Parsing takes the entire text or nothing: 12abc isn't read as 12, and 1,000 fails under a
// decimal point because grouping isn't accepted. 3.4028236E+38 lies just past about
// 3.40282357E+38, the point from which rounding to nearest leaves the range of a single. The
// exponent of 1e99999999999999999999 doesn't fit in 64 bits, yet the result must still be a plain
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseSingleTest,
    ::testing::Values(
        ParseCase{"", kDot, std::nullopt}, ParseCase{"   ", kDot, std::nullopt},
        ParseCase{"abc", kDot, std::nullopt}, ParseCase{"1.2.3", kDot, std::nullopt},
        ParseCase{"12abc", kDot, std::nullopt}, ParseCase{"1 2", kDot, std::nullopt},
        // Only the locale's separator is a decimal point.
        ParseCase{"1.5", kComma, std::nullopt}, ParseCase{"1,5", kDot, std::nullopt},
        ParseCase{"1,000", kDot, std::nullopt}, ParseCase{".", kDot, std::nullopt},
        ParseCase{"+", kDot, std::nullopt}, ParseCase{"-", kDot, std::nullopt},
        ParseCase{"--1", kDot, std::nullopt}, ParseCase{"+-1", kDot, std::nullopt},
        ParseCase{"1-", kDot, std::nullopt}, ParseCase{"0x10", kDot, std::nullopt},
        ParseCase{"1e", kDot, std::nullopt}, ParseCase{"1e+", kDot, std::nullopt},
        ParseCase{"e5", kDot, std::nullopt}, ParseCase{"inf", kDot, std::nullopt},
        ParseCase{"Infinity", kDot, std::nullopt}, ParseCase{"nan", kDot, std::nullopt},
        ParseCase{"1e39", kDot, std::nullopt}, ParseCase{"-1e39", kDot, std::nullopt},
        ParseCase{"3.4028236E+38", kDot, std::nullopt},
        ParseCase{"1e99999999999999999999", kDot, std::nullopt},
        ParseCase{"１２", kDot, std::nullopt}));

struct Int16Case {
  const char* text;
  NumberFormat fmt;
  std::optional<std::int16_t> value;
  friend void PrintTo(const Int16Case& c, std::ostream* os) {
    *os << '"' << c.text << '"' << c.fmt;
  }
};

class ParseInt16Test : public ::testing::TestWithParam<Int16Case> {};

TEST_P(ParseInt16Test, RoundsHalfToEvenWithinRange) {
  EXPECT_EQ(ParseInt16(GetParam().text, GetParam().fmt), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParseInt16Test,
    ::testing::Values(
        Int16Case{"0", kDot, 0}, Int16Case{"1", kDot, 1}, Int16Case{"2", kComma, 2},
        Int16Case{" -120 ", kDot, -120}, Int16Case{"32767", kDot, 32767},
        Int16Case{"-32768", kDot, -32768}, Int16Case{"0.5", kDot, 0},
        Int16Case{"1.5", kDot, 2}, Int16Case{"2.5", kDot, 2}, Int16Case{"3.5", kDot, 4},
        Int16Case{"2.5000001", kDot, 3}, Int16Case{"-2.5", kDot, -2},
        Int16Case{"-3.5", kDot, -4}, Int16Case{"-0.4", kDot, 0}, Int16Case{"1,5", kComma, 2},
        Int16Case{"2,5", kComma, 2}, Int16Case{"1e3", kDot, 1000},
        Int16Case{"32767.4", kDot, 32767}, Int16Case{"-32768.5", kDot, -32768},
        Int16Case{"\xE2\x88\x92" "7", kMinusSign, -7}, Int16Case{"32768", kDot, std::nullopt},
        Int16Case{"-32769", kDot, std::nullopt}, Int16Case{"32767.5", kDot, std::nullopt},
        Int16Case{"-32768.6", kDot, std::nullopt}, Int16Case{"1e5", kDot, std::nullopt},
        Int16Case{"1e400", kDot, std::nullopt}, Int16Case{"1.5", kComma, std::nullopt},
        Int16Case{"abc", kDot, std::nullopt}, Int16Case{"", kDot, std::nullopt}));

TEST(FormatInt16, WritesPlainDecimal) {
  struct Case {
    std::int16_t value;
    NumberFormat fmt;
    const char* text;
  };
  for (const Case& c : {Case{0, kDot, "0"}, Case{1, kComma, "1"}, Case{-120, kDot, "-120"},
                        Case{32767, kDot, "32767"}, Case{-32768, kDot, "-32768"},
                        Case{-5, kMinusSign, "\xE2\x88\x92" "5"}}) {
    EXPECT_EQ(FormatInt16(c.value, c.fmt), c.text);
    // The round trip includes -32768, whose magnitude 32768 doesn't fit in an int16_t, so the sign
    // can't be split off by negating within that type.
    EXPECT_EQ(ParseInt16(FormatInt16(c.value, c.fmt), c.fmt), c.value);
  }
}

}  // namespace
}  // namespace velmora
