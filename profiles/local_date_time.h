#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local date and time to the second, with the text forms the profile store writes. The culture
// is fixed to English (United States), whose forms are:
//   general date and time  "M/d/yyyy h:mm:ss tt"   3/3/2025 2:05:09 PM
//   report date            "dd-MM-yyyy"            03-03-2025
//   report time            "hh:mm:ss tt"           02:05:09 PM
// Differences are taken on the wall clock, as local times compare: a change of daylight saving
// time between two moments is not counted.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static LocalDateTime Now();

  std::string ToGeneralText() const;
  std::string ToDateText() const;
  std::string ToTimeText() const;
  // Reads the general form back; nothing when the text is not exactly of that form or names a
  // day that does not exist.
  static std::optional<LocalDateTime> ParseGeneralText(std::string_view text);

  // Seconds since 1 January 1970 on the wall clock.
  std::int64_t WallSeconds() const;
  static LocalDateTime FromWallSeconds(std::int64_t seconds);
  // Whole hours from earlier to this moment, the fraction dropped toward zero (negative when
  // earlier is later).
  std::int64_t WholeHoursSince(const LocalDateTime& earlier) const;

  bool operator==(const LocalDateTime&) const = default;
};
