/*
 * Checks that a local moment turns into its three text forms, that the general form reads back to
 * the same moment, and that differences in hours are counted correctly.
 */
#include "profiles/local_date_time.h"

#include <gtest/gtest.h>

TEST(LocalDateTime, TextForms) {
  struct Case {
    LocalDateTime t;
    const char* general;
    const char* date;
    const char* time;
  };
  // Hours 0 and 12 both print as 12: 0:30 becomes 12:30:00 AM and 12:00 becomes 12:00:00 PM. The
  // general form puts the month first without padding, while the date form puts the day first with
  // two digits.
  for (const Case& c : {Case{{2025, 3, 3, 14, 5, 9}, "3/3/2025 2:05:09 PM", "03-03-2025", "02:05:09 PM"},
                        Case{{2025, 12, 31, 0, 30, 0}, "12/31/2025 12:30:00 AM", "31-12-2025", "12:30:00 AM"},
                        Case{{2024, 2, 29, 12, 0, 0}, "2/29/2024 12:00:00 PM", "29-02-2024", "12:00:00 PM"},
                        Case{{2030, 7, 4, 23, 59, 59}, "7/4/2030 11:59:59 PM", "04-07-2030", "11:59:59 PM"},
                        Case{{2031, 1, 10, 9, 1, 2}, "1/10/2031 9:01:02 AM", "10-01-2031", "09:01:02 AM"}}) {
    EXPECT_EQ(c.t.ToGeneralText(), c.general);
    EXPECT_EQ(c.t.ToDateText(), c.date);
    EXPECT_EQ(c.t.ToTimeText(), c.time);
    EXPECT_EQ(LocalDateTime::ParseGeneralText(c.general), c.t) << c.general;
  }
}

TEST(LocalDateTime, OnlyTheGeneralFormOfARealMomentParses) {
  // Most of these are one step from a valid text, so leniency in case, spacing, digits or calendar
  // shows up; 2/29/2025 fails because 2025 is no leap year.
  for (const char* text :
       {"", "3/3/2025", "3/3/2025 14:05:09", "3/3/2025 2:05:09 pm", "3/3/2025 2:05:09 PM ", "03.03.2025 14:05:09",
        "2025-03-03 14:05:09", "13/1/2025 1:00:00 AM", "0/1/2025 1:00:00 AM", "2/29/2025 1:00:00 AM",
        "4/31/2025 1:00:00 AM", "1/1/2025 0:00:00 AM", "1/1/2025 13:00:00 PM", "1/1/2025 1:60:00 AM",
        "1/1/2025 1:5:00 AM", "1/1/25 1:00:00 AM", "1/1/2025 1:00:00 XM"})
    EXPECT_FALSE(LocalDateTime::ParseGeneralText(text)) << text;
}

TEST(LocalDateTime, WholeHoursDropTheFractionTowardZero) {
  const LocalDateTime start{2025, 2, 28, 18, 0, 0};
  struct Case {
    std::int64_t seconds;
    std::int64_t hours;
  };
  // Negative differences tell truncation from rounding down: -5400 seconds is -1.5 hours and must
  // give -1, not -2.
  for (Case c : {Case{0, 0}, Case{23 * 3600 + 59 * 60 + 59, 23}, Case{24 * 3600, 24}, Case{-1800, 0}, Case{-3600, -1},
                 Case{-5400, -1}, Case{400 * 24 * 3600, 9600}}) {
    LocalDateTime later = LocalDateTime::FromWallSeconds(start.WallSeconds() + c.seconds);
    EXPECT_EQ(later.WholeHoursSince(start), c.hours) << c.seconds;
  }
  EXPECT_EQ(LocalDateTime::FromWallSeconds(start.WallSeconds() + 6 * 3600), (LocalDateTime{2025, 3, 1, 0, 0, 0}));
  EXPECT_EQ(LocalDateTime::FromWallSeconds(0), (LocalDateTime{1970, 1, 1, 0, 0, 0}));
}
