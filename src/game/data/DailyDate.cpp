/*
 * Converts between day numbers, calendar dates and their text using plain arithmetic, with no
 * state and no call to the system's time zone. Text is checked field by field before it becomes a
 * day, and a moment's text reuses the date parser for its first ten characters. Malformed input
 * yields an empty optional.
 */
#include "game/data/DailyDate.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace unveil::game {

namespace {

constexpr double kDaySeconds = 86400.0;

// The days-from-civil count of the proleptic Gregorian calendar, in eras of 400 years.
int daysFromCivil(int y, int m, int d) {
  // Years run from March here, so a leap day falls last: 2024-02-29 counts as day 365 of year 2023
  // and gives 19782.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted first to round down; year -1
  // lands in era -1 as its year 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool number(std::string_view text, size_t at, size_t width, int& out) {
  if (at + width > text.size()) return false;
  // Checking digits first rules out signs and blanks, so the conversion below needs no error test
  // at these short widths.
  for (size_t i = at; i < at + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::from_chars(text.data() + at, text.data() + at + width, out);
  return true;
}

}  // namespace

int DailyDate::dayOf(const Civil& date) { return daysFromCivil(date.year, date.month, date.day); }

DailyDate::Civil DailyDate::civilOf(int day) {
  const int z = day + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Takes out the leap days before dividing: the era's last day, 146096, becomes 145999 and gives
  // year 399, where a plain division would give 400.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  // Months 10 and 11 counted from March are January and February, which belong to the next civil
  // year.
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

int DailyDate::weekdayOf(int day) {
  // 1970-01-01 was a Thursday.
  const int w = (day + 3) % 7;
  // The remainder keeps the sign of a day before 1970: day -4 gives -1, which becomes 6, Sunday.
  return w < 0 ? w + 7 : w;
}

int DailyDate::daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

int DailyDate::localDay(double seconds, int utcOffset) {
  // Floor, not a cast, keeps one second before 1970 in day -1 instead of day 0.
  return static_cast<int>(std::floor((seconds + utcOffset) / kDaySeconds));
}

std::optional<int> DailyDate::parseDay(std::string_view text) {
  Civil c;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!number(text, 0, 4, c.year) || !number(text, 5, 2, c.month) || !number(text, 8, 2, c.day)) return std::nullopt;
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > daysInMonth(c.year, c.month)) return std::nullopt;
  return dayOf(c);
}

std::string DailyDate::format(int day) {
  const Civil c = civilOf(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
  return text;
}

std::optional<DailyDate::Moment> DailyDate::parseMoment(std::string_view text) {
  const std::optional<int> day = parseDay(text.substr(0, 10));
  if (!day) return std::nullopt;
  int hour = 12, minute = 0, second = 0, offset = 0;
  size_t at = 10;
  if (at < text.size()) {
    if (text[at] != 'T' || !number(text, at + 1, 2, hour) || text.size() < at + 6 || text[at + 3] != ':' ||
        !number(text, at + 4, 2, minute))
      return std::nullopt;
    at += 6;
    if (at < text.size() && text[at] == ':') {
      if (!number(text, at + 1, 2, second)) return std::nullopt;
      at += 3;
    }
    if (at == text.size()) return std::nullopt;  // a time needs its zone
    if (text.substr(at) == "Z") {
      at += 1;
    } else {
      int oh = 0, om = 0;
      if ((text[at] != '+' && text[at] != '-') || text.size() != at + 6 || !number(text, at + 1, 2, oh) ||
          text[at + 3] != ':' || !number(text, at + 4, 2, om) || oh > 14 || om > 59)
        return std::nullopt;
      offset = (text[at] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
      at = text.size();
    }
  }
  if (at != text.size() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // The offset is subtracted to reach Greenwich time, so 10:00+01:00 is stored as 09:00, and
  // localDay adds it back. Doubles avoid int overflow for days past 24855.
  const double local = *day * kDaySeconds + hour * 3600.0 + minute * 60.0 + second;
  return Moment{local - offset, offset};
}

}  // namespace unveil::game
