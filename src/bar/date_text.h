#pragma once
// The date label: month, "月", day, "日", the full weekday name.
#include <array>
#include <string>

namespace velmora {

struct CivilDate {
  int year, month, day;
};

// 0 = Sunday ... 6 = Saturday, for the proleptic Gregorian calendar.
int DayOfWeek(const CivilDate& date);

// Weekday names in the order the system's locale data lists them: Monday first
// (LOCALE_SDAYNAME1 is Monday, ... SDAYNAME7 is Sunday).
using WeekdayNames = std::array<std::string, 7>;

// "9月28日金曜日": numbers without leading zeros, the date's own weekday.
std::string DateText(const CivilDate& date, const WeekdayNames& mondayFirst);

}  // namespace velmora
