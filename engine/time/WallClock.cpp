/*
 * Writes a time point as local text with its UTC offset and reads such text back. Formatting adds
 * the offset before splitting into date and time; parsing checks the fields and subtracts it
 * again. Fractions of a second are dropped.
 */
#include "engine/time/WallClock.h"

#include <cstdio>

namespace engine {

using namespace std::chrono;

std::string FormatLocalTime(WallClock::TimePoint at, int utcOffsetSeconds) {
  const auto local = floor<seconds>(at) + seconds(utcOffsetSeconds);
  const auto day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{local - day};
  // The sign is printed on its own, so the digits come from the absolute value: -12600 gives 210
  // minutes and "-03:30".
  const int offsetMinutes = (utcOffsetSeconds < 0 ? -utcOffsetSeconds : utcOffsetSeconds) / 60;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), utcOffsetSeconds < 0 ? '-' : '+', offsetMinutes / 60,
                offsetMinutes % 60);
  return text;
}

std::optional<WallClock::TimePoint> ParseLocalTime(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0, used = 0;
  char sign = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om,
                  &used) != 9)
    return std::nullopt;
  // %n is not counted in sscanf's result; it records the characters consumed, so trailing text is
  // refused here.
  if (used != static_cast<int>(text.size()) || (sign != '+' && sign != '-')) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Second 60 is let through and rolls into the next minute.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 60 || oh > 23 || om > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
  const seconds offset = (hours(oh) + minutes(om)) * (sign == '-' ? -1 : 1);
  const auto local = sys_days{ymd} + hours(h) + minutes(mi) + seconds(s);
  return WallClock::TimePoint{duration_cast<system_clock::duration>((local - offset).time_since_epoch())};
}

}  // namespace engine
