/*
 * Converts wall-clock moments between calendar fields, fixed English text forms and a count of
 * seconds. Parsing eats the text from the front piece by piece, gives up at the first mismatch,
 * and fills the result only after the ranges are checked. Arithmetic goes through a day number:
 * WallSeconds and FromWallSeconds are inverses that split time into 400-year eras of 146097 days.
 * Only Now consults the system's time zone; everything else works on the fields as they stand.
 */
#include "profiles/local_date_time.h"

#include "engine/core/format.h"

#include <charconv>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int k_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : k_days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March, so January and February belong to the year before and a leap
  // day comes last. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

int twelve_hour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }
const char* designator(int hour) { return hour < 12 ? "AM" : "PM"; }

// Reads a number of min_digits to max_digits digits at the front of text and drops it.
std::optional<int> take_number(std::string_view& text, size_t min_digits, size_t max_digits) {
  size_t n = 0;
  while (n < text.size() && n < max_digits && text[n] >= '0' && text[n] <= '9') ++n;
  if (n < min_digits) return std::nullopt;
  int value = 0;
  // The error result can be ignored: the run is digits only and the callers ask for at most four,
  // which fits an int.
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return value;
}

bool take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

} // namespace

LocalDateTime LocalDateTime::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string LocalDateTime::ToGeneralText() const {
  return wb::format("{}/{}/{} {}:{}:{} {}", month, day, year, twelve_hour(hour), two_digits(minute), two_digits(second),
                    designator(hour));
}

std::string LocalDateTime::ToDateText() const {
  std::ostringstream year_text;
  year_text << std::setw(4) << std::setfill('0') << year;
  return two_digits(day) + "-" + two_digits(month) + "-" + year_text.str();
}

std::string LocalDateTime::ToTimeText() const {
  return two_digits(twelve_hour(hour)) + ":" + two_digits(minute) + ":" + two_digits(second) + " " + designator(hour);
}

std::optional<LocalDateTime> LocalDateTime::ParseGeneralText(std::string_view text) {
  LocalDateTime t;
  auto month = take_number(text, 1, 2);
  if (!month || !take(text, "/")) return std::nullopt;
  auto day = take_number(text, 1, 2);
  if (!day || !take(text, "/")) return std::nullopt;
  auto year = take_number(text, 4, 4);
  if (!year || !take(text, " ")) return std::nullopt;
  auto hour = take_number(text, 1, 2);
  if (!hour || !take(text, ":")) return std::nullopt;
  auto minute = take_number(text, 2, 2);
  if (!minute || !take(text, ":")) return std::nullopt;
  auto second = take_number(text, 2, 2);
  if (!second || !take(text, " ")) return std::nullopt;
  bool pm = text == "PM";
  if (!pm && text != "AM") return std::nullopt;
  // The month is tested before days_in_month runs, since that function indexes its table with
  // month - 1.
  if (*month < 1 || *month > 12 || *year < 1 || *day < 1 || *day > days_in_month(*year, *month)) return std::nullopt;
  if (*hour < 1 || *hour > 12 || *minute > 59 || *second > 59) return std::nullopt;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  // 12 AM becomes 0, 12 PM becomes 12 and 2 PM becomes 14.
  t.hour = *hour % 12 + (pm ? 12 : 0);
  t.minute = *minute;
  t.second = *second;
  return t;
}

std::int64_t LocalDateTime::WallSeconds() const {
  std::int64_t days = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromWallSeconds(std::int64_t seconds) {
  // Rounds down, not toward zero, so that rest stays within 0 to 86399: -1 gives day -1 and rest
  // 86399, which is 23:59:59 on 1969-12-31.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  std::int64_t rest = seconds - days * 86400;
  // civil_from_days, the inverse of days_from_civil.
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The last term matters only on the final day of an era: for doe 146096 it keeps yoe at 399
  // instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February, which then move on to
  // the next calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y),
          static_cast<int>(m),
          static_cast<int>(d),
          static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60),
          static_cast<int>(rest % 60)};
}

std::int64_t LocalDateTime::WholeHoursSince(const LocalDateTime& earlier) const {
  return (WallSeconds() - earlier.WallSeconds()) / 3600;
}
