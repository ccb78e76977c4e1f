#pragma once

#include "profiles/local_date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The seen-and-heard report of the current child, kept in the child's own (enciphered) document
// while the child's "isReportGenerate" switch is on: per word, how often its card was shown and
// how often its word was heard to the end while the card was on show, with the first and last day
// it was seen and the parent's two ticks; per day, the seconds of play. Every change is saved at
// once, as every change of a child document is.
//
// It stays bounded: one row per word, at most as many rows as the app has words (the oldest seen
// go first), daily time for twelve weeks, older days summed per week, weeks older than a year
// summed into one.
class WordReport {
public:
  static constexpr const char* k_words_section = "WordReport";
  static constexpr const char* k_play_section = "PlayTime";
  static constexpr std::int64_t k_daily_days = 12 * 7;
  static constexpr size_t k_kept_weeks = 52;

  enum class Tick { Understands, Says };

  struct WordCounts {
    std::string category;
    std::string word;
    std::int32_t seen = 0;
    std::int32_t heard = 0;
    std::string firstSeen; // "yyyy-MM-dd"; empty while the card has not been shown
    std::string lastSeen;
    bool understands = false;
    bool says = false;
  };

  struct PlayDay {
    std::string date; // "yyyy-MM-dd"
    std::int64_t seconds = 0;
  };

  // Whether the current child's report is kept: the switch stored as "0".
  static bool IsOn();
  // A word's card came up. maxRows bounds the rows (the words the app has).
  static void CountSeen(const std::string& category, const std::string& word, size_t maxRows);
  // A word was spoken to its end while its card was on show.
  static void CountHeard(const std::string& category, const std::string& word);
  // Seconds of play that end now, dated by the local clock; a span over midnight is split there.
  static void AddPlay(double seconds);
  // The parent's answers; kept whether the switch is on or off, since a parent sets them.
  static void SetTick(const std::string& category, const std::string& word, Tick tick, bool ticked);
  // Removes every count, tick and minute of the current child, on disk too.
  static void Clear();

  static std::vector<WordCounts> Words();
  static std::optional<WordCounts> Find(const std::string& category, const std::string& word);
  // The minutes of play of one day, rounded; 0 for a day without play or no longer kept daily.
  static std::int64_t MinutesOn(const LocalDateTime& day);
  // The kept daily rows, oldest first.
  static std::vector<PlayDay> Days();
  // Seconds summed from days older than the daily rows.
  static std::int64_t SummedSeconds();

  static std::string DateText(const LocalDateTime& day);
  static std::int64_t RoundedMinutes(std::int64_t seconds) { return (seconds + 30) / 60; }
};
