#include "bar/date_text.h"

#include <cstddef>
#include <cstdint>

namespace velmora {

namespace {

// Floor division; the calendar arithmetic below runs over negative years too.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days from 1970-01-01 to the given date. The year is counted from March, so
// the leap day falls at the end and the month lengths before it follow a
// fixed pattern; the 400-year cycle (146097 days) then covers any year.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // A month outside 1..12 carries into the year.
  year += FloorDiv(month - 1, 12);
  month -= 12 * FloorDiv(month - 1, 12);
  if (month <= 2) --year;
  const std::int64_t cycle = FloorDiv(year, 400);
  const std::int64_t yearOfCycle = year - cycle * 400;                 // 0..399
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;  // 0..11
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfCycle =
      yearOfCycle * 365 + yearOfCycle / 4 - yearOfCycle / 100 + dayOfYear;
  // 719468 days lie between 0000-03-01 and 1970-01-01.
  return cycle * 146097 + dayOfCycle - 719468;
}

}  // namespace

int DayOfWeek(const CivilDate& date) {
  const std::int64_t days = DaysFromCivil(date.year, date.month, date.day);
  // 1970-01-01 was a Thursday (4).
  const std::int64_t fromSunday = days + 4;
  return static_cast<int>(fromSunday - 7 * FloorDiv(fromSunday, 7));
}

std::string DateText(const CivilDate& date, const WeekdayNames& mondayFirst) {
  // The table starts on Monday, DayOfWeek on Sunday.
  const auto slot = static_cast<std::size_t>((DayOfWeek(date) + 6) % 7);
  return std::to_string(date.month) + "月" + std::to_string(date.day) + "日" + mondayFirst[slot];
}

}  // namespace velmora
