#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unveil::game {

// The local calendar of the daily puzzle. A day is a whole number: days since 1970-01-01 on the
// player's own calendar (the date where they are, not in Greenwich), so a date names the same day
// for every player on it.
struct DailyDate {
  struct Civil {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const Civil&) const = default;
  };
  // A moment as the device tells it: seconds since 1970 and the zone's distance from Greenwich.
  struct Moment {
    double seconds = 0;
    int utcOffset = 0;  // seconds east of Greenwich
  };

  static int dayOf(const Civil& date);
  static Civil civilOf(int day);
  // 0 for Monday .. 6 for Sunday.
  static int weekdayOf(int day);
  static int daysInMonth(int year, int month);
  // The local day of a moment.
  static int localDay(double seconds, int utcOffset);

  // "2027-01-04"; nothing for anything else, or a date the calendar does not have.
  static std::optional<int> parseDay(std::string_view text);
  static std::string format(int day);
  // "2027-01-04T10:00+01:00" (or "Z" for Greenwich, seconds allowed; a date alone is its noon in
  // Greenwich): the moment and its zone.
  static std::optional<Moment> parseMoment(std::string_view text);
};

}  // namespace unveil::game
