/*
 * Keeps the current child's word counts and play time as rows inside that child's own document.
 * The writing methods get the store through Store(), find or add their section, change attributes
 * in place and then save; the reading methods walk the same rows and add nothing. Dates are stored
 * as zero-padded year-month-day text, so comparing the text compares the dates, and the trimming
 * and ordering rely on that. Play time moves from day rows to week rows and then to one sum, so
 * old days lose detail while their seconds still count.
 */
#include "profiles/word_report.h"

#include "profiles/multi_user_controller.h"

#include "engine/core/log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr std::int64_t k_day_seconds = 24 * 60 * 60;

// Null both without a store and without a loaded document, so one check by the caller covers both
// before it touches the document.
MultiUserController* Store() {
  MultiUserController* store = MultiUserController::Instance();
  return store && store->xdoc_currentUser ? store : nullptr;
}

// The report's sections are added to documents made before the report existed.
pugi::xml_node SectionOf(MultiUserController& store, const char* name) {
  // Nodes are handles into the document, not copies: what a caller changes through the returned
  // section is what Save writes.
  pugi::xml_node root = store.xdoc_currentUser.root();
  if (!root) return {};
  pugi::xml_node section = root.child(name);
  return section ? section : root.append_child(name);
}

void Save(MultiUserController& store) { store.SaveCurrentActiveChildDataXML(); }

// A missing attribute reads as empty text and gives 0, as does text that is no number or is too
// large. A negative number is raised to 0, so sums built from these values never shrink.
std::int64_t Number(const pugi::xml_node& node, const char* attribute) {
  const std::string_view text = node.attribute(attribute).value();
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return std::max<std::int64_t>(value, 0);
}

// Adds the attribute when the row lacks it, so callers need not know whether it was written
// before.
void SetNumber(pugi::xml_node node, const char* attribute, std::int64_t value) {
  pugi::xml_attribute slot = node.attribute(attribute);
  if (!slot) slot = node.append_attribute(attribute);
  slot.set_value(std::to_string(value).c_str());
}

void SetText(pugi::xml_node node, const char* attribute, const std::string& value) {
  pugi::xml_attribute slot = node.attribute(attribute);
  if (!slot) slot = node.append_attribute(attribute);
  slot.set_value(value.c_str());
}

// Both category and word must match exactly, so the same word in two categories has two rows. The
// result is a null node when there is none.
pugi::xml_node RowOf(pugi::xml_node section, const std::string& category, const std::string& word) {
  for (pugi::xml_node row : section.children("Word"))
    if (category == row.attribute("Category").value() && word == row.attribute("Name").value()) return row;
  return {};
}

// Writes all the attributes at once, with empty days standing for "not seen yet". CountSeen tests
// FirstSeen for that, and KeepRowsBelow sorts an empty LastSeen before every date.
pugi::xml_node NewRow(pugi::xml_node section, const std::string& category, const std::string& word) {
  pugi::xml_node row = section.append_child("Word");
  SetText(row, "Name", word);
  SetText(row, "Category", category);
  for (const char* count : {"Seen", "Heard"}) SetNumber(row, count, 0);
  for (const char* day : {"FirstSeen", "LastSeen"}) SetText(row, day, "");
  for (const char* tick : {"Understands", "Says"}) SetNumber(row, tick, 0);
  return row;
}

// Makes room for one more row: the word seen longest ago goes (a word never seen, only ticked,
// counts as the oldest).
void KeepRowsBelow(pugi::xml_node section, size_t maxRows) {
  size_t rows = 0;
  for (pugi::xml_node row = section.child("Word"); row; row = row.next_sibling("Word")) ++rows;
  // Stops one below the limit: with 100 rows and a limit of 100, one goes and 99 remain for the
  // caller to add to. More than one can go, because SetTick adds rows without asking for room.
  while (rows >= maxRows && rows > 0) {
    pugi::xml_node oldest;
    // The comparison is strict, so among rows last seen on the same day the one standing first in
    // the section goes.
    for (pugi::xml_node row : section.children("Word"))
      if (!oldest ||
          std::string_view(row.attribute("LastSeen").value()) < std::string_view(oldest.attribute("LastSeen").value()))
        oldest = row;
    section.remove_child(oldest);
    --rows;
  }
}

// The time of day is cleared first, so that any two times on one date give the same number and
// differences count whole calendar days.
std::int64_t DayNumber(const LocalDateTime& day) {
  LocalDateTime midnight = day;
  midnight.hour = midnight.minute = midnight.second = 0;
  return midnight.WallSeconds() / k_day_seconds;
}

LocalDateTime DayOfNumber(std::int64_t number) { return LocalDateTime::FromWallSeconds(number * k_day_seconds); }

std::optional<std::int64_t> DayNumberOfText(std::string_view text) {
  int year = 0, month = 0, day = 0;
  // The length is tested first, which keeps the two index reads inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::from_chars(text.data(), text.data() + 4, year);
  std::from_chars(text.data() + 5, text.data() + 7, month);
  std::from_chars(text.data() + 8, text.data() + 10, day);
  // Parts that are not digits stay 0 and are refused here: "2024-xx-05" gives month 0 and so no
  // day.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return DayNumber(LocalDateTime{year, month, day, 0, 0, 0});
}

void AddToDay(pugi::xml_node section, std::int64_t day, std::int64_t seconds) {
  const std::string date = WordReport::DateText(DayOfNumber(day));
  pugi::xml_node row;
  for (pugi::xml_node existing : section.children("Day"))
    if (date == existing.attribute("Date").value()) row = existing;
  if (!row) {
    // Days are kept in order, oldest first: a clock set back writes an earlier day before later ones.
    pugi::xml_node later;
    // Finds the first row with a later date. With rows for 1 and 4 March, 2 March goes in before
    // the 4th; with no later row it goes at the end.
    for (pugi::xml_node existing : section.children("Day"))
      if (!later && date < std::string_view(existing.attribute("Date").value())) later = existing;
    row = later ? section.insert_child_before("Day", later) : section.append_child("Day");
    SetText(row, "Date", date);
    SetNumber(row, "Seconds", 0);
  }
  SetNumber(row, "Seconds", Number(row, "Seconds") + seconds);
}

// Days older than the daily rows are summed into their week (named by its Monday), and weeks
// beyond a year into one sum.
void Trim(pugi::xml_node section, std::int64_t today) {
  for (pugi::xml_node row = section.child("Day"); row;) {
    // Taken before the row may be removed, since a removed node can no longer lead to its
    // neighbour.
    pugi::xml_node next = row.next_sibling("Day");
    const std::optional<std::int64_t> day = DayNumberOfText(row.attribute("Date").value());
    // A row stays while it is fewer than k_daily_days old, today counting as 0; a date ahead of
    // today gives a negative age and stays too. A row with an unreadable date is dropped with its
    // seconds, having no week to go to.
    if (!day || today - *day >= WordReport::k_daily_days) {
      if (day) {
        // 1 January 1970 was a Thursday: day 4 is a Monday.
        const std::int64_t monday = *day - ((*day - 4) % 7 + 7) % 7;
        const std::string from = WordReport::DateText(DayOfNumber(monday));
        pugi::xml_node week;
        for (pugi::xml_node existing : section.children("Week"))
          if (from == existing.attribute("From").value()) week = existing;
        if (!week) {
          week = section.append_child("Week");
          SetText(week, "From", from);
          SetNumber(week, "Seconds", 0);
        }
        SetNumber(week, "Seconds", Number(week, "Seconds") + Number(row, "Seconds"));
      }
      section.remove_child(row);
    }
    row = next;
  }
  // Counted only after the day rows are folded, because folding may have added weeks.
  size_t weeks = 0;
  for (pugi::xml_node week = section.child("Week"); week; week = week.next_sibling("Week")) ++weeks;
  while (weeks > WordReport::k_kept_weeks) {
    // Found by date and not by position, since weeks are appended in the order they were first
    // needed.
    pugi::xml_node oldest;
    for (pugi::xml_node week : section.children("Week"))
      if (!oldest ||
          std::string_view(week.attribute("From").value()) < std::string_view(oldest.attribute("From").value()))
        oldest = week;
    pugi::xml_node earlier = section.child("Earlier");
    if (!earlier) {
      earlier = section.append_child("Earlier");
      SetNumber(earlier, "Seconds", 0);
    }
    // The seconds are added before the week is removed, so the total stays the same.
    SetNumber(earlier, "Seconds", Number(earlier, "Seconds") + Number(oldest, "Seconds"));
    section.remove_child(oldest);
    --weeks;
  }
}

// The values are matched to the fields of WordCounts by position, so this order must follow the
// order of its declaration. Any number but 0 counts as a tick.
WordReport::WordCounts CountsOf(const pugi::xml_node& row) {
  return {row.attribute("Category").value(),
          row.attribute("Name").value(),
          static_cast<std::int32_t>(Number(row, "Seen")),
          static_cast<std::int32_t>(Number(row, "Heard")),
          row.attribute("FirstSeen").value(),
          row.attribute("LastSeen").value(),
          Number(row, "Understands") != 0,
          Number(row, "Says") != 0};
}

} // namespace

// Pads with zeros, so 5 March 2024 becomes "2024-03-05". Without the padding, month 10 would sort
// before month 9 wherever these texts are compared.
std::string WordReport::DateText(const LocalDateTime& day) {
  auto digits = [](int n, int width) {
    std::string text = std::to_string(n);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
  };
  return digits(day.year, 4) + "-" + digits(day.month, 2) + "-" + digits(day.day, 2);
}

// The stored value 0 means on, and any other means off. Counting and play time ask this first;
// ticks, clearing and reading do not.
bool WordReport::IsOn() {
  MultiUserController* store = Store();
  return store && store->GetCurrentChildValueInt("isReportGenerate") == 0;
}

void WordReport::CountSeen(const std::string& category, const std::string& word, size_t maxRows) {
  MultiUserController* store = Store();
  if (!store || !IsOn()) return;
  pugi::xml_node section = SectionOf(*store, k_words_section);
  pugi::xml_node row = RowOf(section, category, word);
  if (!row) {
    // Room is made before the new row exists: its LastSeen is still empty, so it would itself be
    // taken for the oldest. A limit of 0 is treated as 1.
    KeepRowsBelow(section, std::max<size_t>(maxRows, 1));
    row = NewRow(section, category, word);
  }
  const std::string today = DateText(MultiUserController::GetCurrentDateTime());
  SetNumber(row, "Seen", Number(row, "Seen") + 1);
  // Set once and then kept. It is also empty in a row that SetTick made, which gets its first day
  // here when the word is first seen.
  if (std::string_view(row.attribute("FirstSeen").value()).empty()) SetText(row, "FirstSeen", today);
  SetText(row, "LastSeen", today);
  Save(*store);
}

void WordReport::CountHeard(const std::string& category, const std::string& word) {
  MultiUserController* store = Store();
  if (!store || !IsOn()) return;
  pugi::xml_node row = RowOf(SectionOf(*store, k_words_section), category, word);
  // Heard follows seen; a row trimmed away in between is not made again for it.
  if (!row) return;
  SetNumber(row, "Heard", Number(row, "Heard") + 1);
  Save(*store);
}

void WordReport::AddPlay(double seconds) {
  MultiUserController* store = Store();
  // Written as a negated comparison so that a NaN is refused along with zero and negative spans.
  if (!store || !IsOn() || !(seconds > 0.0)) return;
  pugi::xml_node section = SectionOf(*store, k_play_section);
  const LocalDateTime now = MultiUserController::GetCurrentDateTime();
  const std::int64_t today = DayNumber(now);
  auto left = static_cast<std::int64_t>(std::llround(seconds));
  // The span ends now: what lies before today's midnight belongs to the days before.
  std::int64_t since_midnight = now.hour * 3600 + now.minute * 60 + now.second;
  // Walks back from today, giving each day what fits. At 00:10:00 a span of 1500 seconds puts 600
  // on today and the other 900 on yesterday.
  for (std::int64_t day = today; left > 0; --day) {
    const std::int64_t here = std::min(left, since_midnight);
    // Exactly at midnight nothing fits into today, so no empty row is made for it.
    if (here > 0) AddToDay(section, day, here);
    left -= here;
    // Each earlier day can take a full 24 hours.
    since_midnight = k_day_seconds;
  }
  // Runs after the adding, so a part that fell on a day already too old for a daily row is folded
  // into its week at once.
  Trim(section, today);
  Save(*store);
}

void WordReport::SetTick(const std::string& category, const std::string& word, Tick tick, bool ticked) {
  MultiUserController* store = Store();
  if (!store) return;
  pugi::xml_node section = SectionOf(*store, k_words_section);
  pugi::xml_node row = RowOf(section, category, word);
  // A word can be ticked before it was ever seen; its row then starts with zero counts and empty
  // days.
  if (!row) row = NewRow(section, category, word);
  SetNumber(row, tick == Tick::Understands ? "Understands" : "Says", ticked ? 1 : 0);
  Save(*store);
}

void WordReport::Clear() {
  MultiUserController* store = Store();
  if (!store) return;
  pugi::xml_node root = store->xdoc_currentUser.root();
  // Loops until no section of that name is left, so repeated ones go too. The ticks go with the
  // word rows, and the next write makes the sections again.
  for (const char* name : {k_words_section, k_play_section})
    while (pugi::xml_node section = root.child(name)) root.remove_child(section);
  Save(*store);
  wb::log_info("report: the report of '{}' is cleared", store->CurrentActiveChildName);
}

std::vector<WordReport::WordCounts> WordReport::Words() {
  std::vector<WordCounts> words;
  // A missing section is a null node with no children, so the list is then simply empty and the
  // document is not changed by asking.
  if (MultiUserController* store = Store())
    for (pugi::xml_node row : store->xdoc_currentUser.root().child(k_words_section).children("Word"))
      words.push_back(CountsOf(row));
  return words;
}

std::optional<WordReport::WordCounts> WordReport::Find(const std::string& category, const std::string& word) {
  MultiUserController* store = Store();
  if (!store) return std::nullopt;
  pugi::xml_node row = RowOf(store->xdoc_currentUser.root().child(k_words_section), category, word);
  if (!row) return std::nullopt;
  return CountsOf(row);
}

// Oldest first, as AddToDay keeps the rows. Days without play have no entry, and days already
// folded into weeks are not listed.
std::vector<WordReport::PlayDay> WordReport::Days() {
  std::vector<PlayDay> days;
  if (MultiUserController* store = Store())
    for (pugi::xml_node row : store->xdoc_currentUser.root().child(k_play_section).children("Day"))
      days.push_back({row.attribute("Date").value(), Number(row, "Seconds")});
  return days;
}

// Gives 0 for a day without a row, which includes a day whose seconds have moved into a week.
std::int64_t WordReport::MinutesOn(const LocalDateTime& day) {
  const std::string date = DateText(day);
  for (const PlayDay& kept : Days())
    if (kept.date == date) return RoundedMinutes(kept.seconds);
  return 0;
}

// Covers only what Trim has folded away; the seconds still in day rows come from Days(), so the
// two together make the whole play time without counting any twice.
std::int64_t WordReport::SummedSeconds() {
  std::int64_t seconds = 0;
  if (MultiUserController* store = Store()) {
    pugi::xml_node section = store->xdoc_currentUser.root().child(k_play_section);
    for (pugi::xml_node week : section.children("Week")) seconds += Number(week, "Seconds");
    // Without an "Earlier" element the null node reads as 0.
    seconds += Number(section.child("Earlier"), "Seconds");
  }
  return seconds;
}
