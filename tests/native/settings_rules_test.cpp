/*
 * Checks how the lines of the settings file become values, how values become lines again, and
 * which startup actions the lines set off. Line one holds the password, line two the message and
 * lines three to five the switches. ParseSettings and RunStartupSwitches both read in order and
 * stop at the first line they can't use, keeping what was done before it. SettingsLines goes the
 * other way and takes the record maker as an argument, so most save tests pass a fake one with
 * readable output.
 */
#include "settings/settings_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/password_record.h"

namespace velmora {
namespace {

using Lines = std::optional<std::vector<std::string>>;
// In the file these are 0, 1 and 2, as the save test below shows with {C, U, G} becoming "1", "0",
// "2".
constexpr CheckValue U = CheckValue::Unchecked, C = CheckValue::Checked, G = CheckValue::Greyed;

struct LoadCase {
  const char* name;
  // nullopt stands for no file and an empty vector for an empty one; both leave the defaults.
  Lines lines;
  SettingsValues expected;
};

class LoadSettingsRules : public ::testing::TestWithParam<LoadCase> {};

// A failure is not reported: switches read before it keep their values, and the rest stay
// unchecked even if their own lines are good.
TEST_P(LoadSettingsRules, ReadUntilTheFirstFailure) {
  const LoadCase& c = GetParam();
  const SettingsValues v = ParseSettings(c.lines, NumberFormat{});
  EXPECT_EQ(v.storedPasswordLine, c.expected.storedPasswordLine);
  EXPECT_EQ(v.message, c.expected.message);
  EXPECT_EQ(v.switches, c.expected.switches);
}

// Switch numbers are rounded to whole ones, halves to the even side: 1.5 and 2.5 both give 2
// (greyed), 0.5 gives 0. The range counts after rounding, so -0.4 is a valid 0, while 3 and -1
// stop the reading. In "1", "abc", "1" the last line is never reached.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadSettingsRules,
    ::testing::Values(
        LoadCase{"NoFile", std::nullopt, {"", "", {U, U, U}}},
        LoadCase{"Empty", Lines{std::vector<std::string>{}}, {"", "", {U, U, U}}},
        LoadCase{"PasswordOnly", Lines{{"pw"}}, {"pw", "", {U, U, U}}},
        LoadCase{"TwoLines", Lines{{"pw", "鍵の言葉"}}, {"pw", "鍵の言葉", {U, U, U}}},
        LoadCase{"AllFive", Lines{{"pw", "m", "1", "0", "1"}}, {"pw", "m", {C, U, C}}},
        LoadCase{"BlanksAround", Lines{{"pw", "m", " 1 ", "\t0", "1 "}}, {"pw", "m", {C, U, C}}},
        LoadCase{"HalfUpToEven", Lines{{"pw", "m", "1.5", "0.5", "2.5"}}, {"pw", "m", {G, U, G}}},
        LoadCase{"NearlyOne", Lines{{"pw", "m", "0.6", "1.4", "-0.4"}}, {"pw", "m", {C, C, U}}},
        LoadCase{"GreyedStays", Lines{{"pw", "m", "2", "2", "2"}}, {"pw", "m", {G, G, G}}},
        LoadCase{"NotANumberStops", Lines{{"pw", "m", "1", "abc", "1"}}, {"pw", "m", {C, U, U}}},
        LoadCase{"ThreeStops", Lines{{"pw", "m", "3", "1", "1"}}, {"pw", "m", {U, U, U}}},
        LoadCase{"MinusOneStops", Lines{{"pw", "m", "1", "1", "-1"}}, {"pw", "m", {C, C, U}}},
        LoadCase{"EmptySwitchStops", Lines{{"pw", "m", "", "1", "1"}}, {"pw", "m", {U, U, U}}},
        LoadCase{"MissingLastLine", Lines{{"pw", "m", "1", "1"}}, {"pw", "m", {C, C, U}}},
        LoadCase{"ExtraLinesIgnored", Lines{{"pw", "m", "0", "1", "0", "junk"}}, {"pw", "m", {U, C, U}}}),
    [](const auto& test) { return std::string(test.param.name); });

// With a decimal comma "1,5" rounds to 2, greyed, while "1.5" is no number and stops the reading.
TEST(LoadSettingsRules, FollowTheLocalesDecimalSign) {
  const NumberFormat comma{",", "-"};
  EXPECT_EQ(ParseSettings(Lines{{"", "", "1,5", "1.5"}}, comma).switches, (std::array{G, U, U}));
}

// A stand-in record maker that shows what it was given.
std::optional<std::string> FakeRecord(std::string_view text) { return "record(" + std::string(text) + ")"; }

// Only the form matters here, so the key need not belong to a password.
const std::string kRecord = "pbkdf2-sha256$600000$000102030405060708090a0b0c0d0e0f$" + std::string(64, 'a');

struct SaveCase {
  const char* name;
  // An empty typed text means that the stored password is kept.
  std::string stored, typed;
  std::string line1;
};

class SaveSettingsRules : public ::testing::TestWithParam<SaveCase> {};

// Only line one depends on the stored and typed texts; the message and the switches must come
// through unchanged in each case.
TEST_P(SaveSettingsRules, BuildLineOne) {
  const SaveCase& c = GetParam();
  SettingsValues v;
  v.storedPasswordLine = c.stored;
  v.message = "メッセージ";
  v.switches = {C, U, G};
  const auto lines = SettingsLines(v, c.typed, &FakeRecord);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{c.line1, "メッセージ", "1", "0", "2"}));
}

// A typed text wins over whatever is stored. With nothing typed, a stored record is kept letter
// for letter, upper case included, and never hashed again, which would lock out its password.
// Other stored text goes through the maker: one extra "$" makes kRecord a clear password.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveSettingsRules,
    ::testing::Values(SaveCase{"TypedOverRecord", kRecord, "new", "record(new)"},
                      SaveCase{"TypedOverClear", "old", "new", "record(new)"},
                      SaveCase{"RecordKept", kRecord, "", kRecord},
                      SaveCase{"UpperCaseRecordKept", "pbkdf2-sha256$1$000102030405060708090A0B0C0D0E0F$" +
                                                          std::string(64, 'F'),
                               "", "pbkdf2-sha256$1$000102030405060708090A0B0C0D0E0F$" + std::string(64, 'F')},
                      SaveCase{"ClearBecomesARecord", "old pw", "", "record(old pw)"},
                      SaveCase{"NearlyARecordIsClear", kRecord + "$", "", "record(" + kRecord + "$)"},
                      SaveCase{"NothingBecomesARecordOfNothing", "", "", "record()"}),
    [](const auto& test) { return std::string(test.param.name); });

// A break inside the message would push the switches down a line. CR LF counts as one break, so
// "b\r\nc" gets a single space.
TEST(SaveSettingsRules, LineBreaksInTheMessageBecomeSpaces) {
  SettingsValues v;
  v.message = "a\rb\r\nc\nd";
  const auto lines = SettingsLines(v, "", &FakeRecord);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"record()", "a b c d", "0", "0", "0"}));
}

// If the maker fails there are no lines at all, rather than a list with a clear or empty password.
TEST(SaveSettingsRules, NoRecordNoLines) {
  EXPECT_FALSE(SettingsLines(SettingsValues{}, "pw", [](std::string_view) { return std::optional<std::string>(); }));
}

// Saving without typing turns a clear password into a record, and the old password must still open
// it.
TEST(SaveSettingsRules, WithTheRealRecordTheLockOpens) {
  SettingsValues v;
  v.storedPasswordLine = "clear";
  const auto lines = SettingsLines(v, "", &MakePasswordRecord);
  ASSERT_TRUE(lines);
  EXPECT_TRUE(IsPasswordRecord((*lines)[0]));
  EXPECT_TRUE(CheckPassword("clear", (*lines)[0]));
}

struct StartupCase {
  const char* name;
  Lines lines;
  std::string calls;  // b: recycle bin, r: recent documents, p: playlist
  // The default 0 matches none of the action letters, so every action succeeds.
  char fails = 0;     // the action that fails
};

class StartupSwitches : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupSwitches, RunInOrderUntilTheFirstFailure) {
  const StartupCase& c = GetParam();
  std::string calls;
  auto action = [&](char name) {
    // The name is copied because the outer parameter is gone by the time the action runs; calls
    // and c outlive the run. The letter is added before the result is returned, so a failing
    // action shows up in calls too.
    return [&calls, &c, name] {
      calls += name;
      return c.fails != name;
    };
  };
  RunStartupSwitches(c.lines, NumberFormat{}, StartupActions{action('b'), action('r'), action('p')});
  EXPECT_EQ(calls, c.calls);
}

// Stricter than ParseSettings: only a value of exactly 1 is on, so "1.0" runs its action but
// "0.6", which loads as checked, does not. Off and greyed values merely skip their own action,
// while a bad or missing line ends the run. Actions run as the lines are read: in "1", "", "1" the
// first has already run when the empty line stops the rest.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupSwitches,
    ::testing::Values(StartupCase{"NoFile", std::nullopt, ""},
                      StartupCase{"AllOn", Lines{{"pw", "m", "1", "1", "1"}}, "brp"},
                      StartupCase{"OneOffOne", Lines{{"pw", "m", "1", "0", "1"}}, "bp"},
                      StartupCase{"OnForms", Lines{{"", "", " 1", "1.0", "1 "}}, "brp"},
                      StartupCase{"OffForms", Lines{{"", "", "0", "2", "0.6"}}, ""},
                      StartupCase{"BadThirdLineStopsAll", Lines{{"", "", "abc", "1", "1"}}, ""},
                      StartupCase{"EmptyLineStops", Lines{{"", "", "1", "", "1"}}, "b"},
                      StartupCase{"TwoLines", Lines{{"pw", "m"}}, ""},
                      StartupCase{"FourLines", Lines{{"pw", "m", "1", "1"}}, "br"},
                      StartupCase{"GreyedIsOff", Lines{{"", "", "2", "1", "0"}}, "r"},
                      StartupCase{"FailedActionStopsTheRest", Lines{{"", "", "1", "1", "1"}}, "b", 'b'}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmora
