#include "bar/date_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmora {
namespace {

constexpr int kSun = 0, kMon = 1, kTue = 2, kWed = 3, kThu = 4, kFri = 5, kSat = 6;

const WeekdayNames kJapanese = {"月曜日", "火曜日", "水曜日", "木曜日",
                                "金曜日", "土曜日", "日曜日"};
const WeekdayNames kGerman = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                              "Freitag", "Samstag",  "Sonntag"};

void PrintDate(const CivilDate& d, std::ostream* os) {
  *os << d.year << '-' << d.month << '-' << d.day;
}

// ---- Weekday ------------------------------------------------------------

struct WeekdayCase {
  CivilDate date;
  int weekday;
  friend void PrintTo(const WeekdayCase& c, std::ostream* os) { PrintDate(c.date, os); }
};

class DayOfWeekTest : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(DayOfWeekTest, MatchesTheCalendar) {
  EXPECT_EQ(DayOfWeek(GetParam().date), GetParam().weekday);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DayOfWeekTest,
    ::testing::Values(
        WeekdayCase{{1970, 1, 1}, kThu}, WeekdayCase{{2001, 9, 28}, kFri},
        WeekdayCase{{2024, 1, 7}, kSun}, WeekdayCase{{2024, 2, 29}, kThu},
        WeekdayCase{{2024, 3, 1}, kFri}, WeekdayCase{{2025, 12, 31}, kWed},
        WeekdayCase{{2026, 1, 1}, kThu},
        // Century years: 2000 is a leap year, 1900 and 2100 are not.
        WeekdayCase{{2000, 2, 29}, kTue}, WeekdayCase{{2000, 3, 1}, kWed},
        WeekdayCase{{1900, 2, 28}, kWed}, WeekdayCase{{1900, 3, 1}, kThu},
        WeekdayCase{{2100, 3, 1}, kMon}, WeekdayCase{{1600, 3, 1}, kWed},
        // First day of the Gregorian calendar, and the proleptic far ends.
        WeekdayCase{{1582, 10, 15}, kFri}, WeekdayCase{{1, 1, 1}, kMon},
        WeekdayCase{{0, 1, 1}, kSat}, WeekdayCase{{0, 3, 1}, kWed},
        WeekdayCase{{-1, 12, 31}, kFri}, WeekdayCase{{9999, 12, 31}, kFri}));

TEST(DayOfWeek, RepeatsEvery400YearsAndStepsDayByDay) {
  // 400 Gregorian years are exactly 20871 weeks, so far years can be
  // checked against the known ones, including negative years.
  for (const CivilDate d : {CivilDate{2001, 9, 28}, CivilDate{2024, 2, 29},
                            CivilDate{1900, 3, 1}, CivilDate{0, 2, 29}}) {
    for (int shift : {-400000, -2400, -400, 400, 8000, 2000000}) {
      EXPECT_EQ(DayOfWeek({d.year + shift, d.month, d.day}), DayOfWeek(d))
          << d.year << " shifted by " << shift;
    }
  }
  // Across every month end of a leap and a common year, each day is one
  // weekday after the one before.
  for (int year : {2023, 2024}) {
    int expected = DayOfWeek({year, 1, 1});
    const int lengths[] = {31, year == 2024 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= lengths[month - 1]; ++day) {
        ASSERT_EQ(DayOfWeek({year, month, day}), expected) << year << '-' << month << '-' << day;
        expected = (expected + 1) % 7;
      }
    }
    EXPECT_EQ(DayOfWeek({year + 1, 1, 1}), expected) << year;
  }
}

// ---- Date label ---------------------------------------------------------

struct TextCase {
  CivilDate date;
  const WeekdayNames* names;
  const char* text;
  friend void PrintTo(const TextCase& c, std::ostream* os) {
    PrintDate(c.date, os);
    *os << " -> " << c.text;
  }
};

class DateTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateTextTest, WritesMonthDayAndOwnWeekday) {
  EXPECT_EQ(DateText(GetParam().date, *GetParam().names), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Japanese, DateTextTest,
    ::testing::Values(TextCase{{2001, 9, 28}, &kJapanese, "9月28日金曜日"},
                      TextCase{{2024, 1, 7}, &kJapanese, "1月7日日曜日"},
                      // Midnight at the turn of the year.
                      TextCase{{2025, 12, 31}, &kJapanese, "12月31日水曜日"},
                      TextCase{{2026, 1, 1}, &kJapanese, "1月1日木曜日"},
                      TextCase{{2024, 2, 29}, &kJapanese, "2月29日木曜日"},
                      // One week, Monday to Sunday: every slot of the table.
                      TextCase{{2024, 1, 1}, &kJapanese, "1月1日月曜日"},
                      TextCase{{2024, 1, 2}, &kJapanese, "1月2日火曜日"},
                      TextCase{{2024, 1, 3}, &kJapanese, "1月3日水曜日"},
                      TextCase{{2024, 1, 4}, &kJapanese, "1月4日木曜日"},
                      TextCase{{2024, 1, 5}, &kJapanese, "1月5日金曜日"},
                      TextCase{{2024, 1, 6}, &kJapanese, "1月6日土曜日"},
                      TextCase{{2024, 10, 20}, &kJapanese, "10月20日日曜日"}));

// A locale whose week starts on Monday still names a Sunday "Sunday".
INSTANTIATE_TEST_SUITE_P(
    German, DateTextTest,
    ::testing::Values(TextCase{{2024, 1, 7}, &kGerman, "1月7日Sonntag"},
                      TextCase{{2024, 1, 8}, &kGerman, "1月8日Montag"},
                      TextCase{{2024, 1, 6}, &kGerman, "1月6日Samstag"}));

}  // namespace
}  // namespace velmora
