/*
 * Turns tab-separated text into checked word entries and answers queries over them. Loading reads
 * the whole file and hands it to the parser, which skips blank and comment lines, learns from the
 * header whether a respelling column exists, and passes each later line on to become an entry.
 * Each row is checked against the rows accepted before it, so rows must be added in file order.
 * The first problem throws, so a caller only receives a table that passed every check.
 */
#include "tools/common/word_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace wb::tools {

namespace {

constexpr std::string_view k_header = "category\tword\tcodepoints";
// The same with the optional respelling column, which rows may leave empty or leave out.
constexpr std::string_view k_header_with_respelling = "category\tword\tcodepoints\trespelling";

// Returns views into the given text, which must outlive them. Empty parts are kept, so "a,,b"
// split at commas gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    // For the last part end is npos, and substr cuts the oversized count down to what is left.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Words become file names and command arguments in the build, and the play mode trims the words
// it reads, so only trimmed, printable words that cannot be read as paths or options are allowed.
std::string word_problem(std::string_view word) {
  if (word.empty()) return "empty word";
  if (word.front() == ' ' || word.back() == ' ') return "word has surrounding spaces";
  if (word.front() == '.' || word.front() == '-') return "word may not start with '.' or '-'";
  for (char c : word) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters, so accented words would be refused.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "word contains a control character";
    if (c == '/' || c == '\\') return "word contains a path separator";
  }
  return {};
}

// A respelling is only ever text for the synthesiser; it is one line of plain, trimmed text.
std::string respelling_problem(std::string_view respelling) {
  // An empty respelling is valid: spoken_text() then falls back to the word.
  if (respelling.empty()) return {};
  if (respelling.front() == ' ' || respelling.back() == ' ') return "respelling has surrounding spaces";
  for (char c : respelling) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "respelling contains a control character";
  }
  return {};
}

std::string located(const std::string& source_name, int line, const std::string& message) {
  return source_name + ":" + std::to_string(line) + ": " + message;
}

} // namespace

std::string WordEntry::picture_asset_name() const { return (category == "Toys" ? "Toys_" + word : word) + ".png"; }

std::vector<char32_t> parse_codepoints(std::string_view text) {
  std::vector<char32_t> codepoints;
  for (auto token : split(text, ' ')) {
    std::uint32_t value = 0;
    // The end check refuses tokens that are only partly hex: "1F4G" stops at the G, and "0x23"
    // stops at the x because from_chars takes no prefix. A doubled space yields an empty token,
    // which is refused too.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, 16);
    if (token.empty() || error != std::errc{} || end != token.data() + token.size())
      throw std::invalid_argument("bad code point \"" + std::string(token) + "\"");
    // The range D800 to DFFF is reserved for UTF-16 surrogates, which are not characters by
    // themselves.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      throw std::invalid_argument("not a Unicode scalar value: " + std::string(token));
    codepoints.push_back(static_cast<char32_t>(value));
  }
  return codepoints;
}

WordTable WordTable::parse(std::string_view text, const std::string& source_name) {
  WordTable table;
  int line_number = 0;
  bool seen_header = false;
  for (auto line : split(text, '\n')) {
    // Counted before any line is skipped, so that messages give the line's real place in the file.
    ++line_number;
    // Splitting at '\n' leaves the '\r' of a Windows line ending, which would make the header
    // comparison fail and end up in the last field of a row.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!seen_header) {
      if (line != k_header && line != k_header_with_respelling)
        throw std::runtime_error(located(source_name, line_number,
                                         "expected the header \"category<TAB>word<TAB>codepoints\" with an "
                                         "optional \"<TAB>respelling\""));
      // Must be set before the first row arrives, since add_row uses it to decide whether a fourth
      // field is allowed.
      table.m_has_respellings = line == k_header_with_respelling;
      seen_header = true;
      continue;
    }
    table.add_row(line, line_number, source_name);
  }
  table.check_complete(source_name);
  return table;
}

WordTable WordTable::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open the words table");
  std::ostringstream text;
  text << file.rdbuf();
  return parse(text.str(), path);
}

void WordTable::add_row(std::string_view line, int line_number, const std::string& source_name) {
  const auto fields = split(line, '\t');
  // With the respelling column, a row of three fields and a row whose fourth is empty both end up
  // with no respelling.
  if (fields.size() != 3 && !(m_has_respellings && fields.size() == 4))
    throw std::runtime_error(located(source_name, line_number,
                                     std::string(m_has_respellings ? "expected 3 or 4" : "expected 3") +
                                         " tab-separated fields, found " + std::to_string(fields.size())));
  WordEntry entry{std::string(fields[0]),
                  std::string(fields[1]),
                  {},
                  line_number,
                  fields.size() == 4 ? std::string(fields[3]) : std::string()};

  const auto known = std::find(k_category_names.begin(), k_category_names.end(), entry.category);
  if (known == k_category_names.end())
    throw std::runtime_error(located(source_name, line_number, "unknown category \"" + entry.category + "\""));
  // Rows of one category stay together and categories follow the app's order, because the table
  // order becomes the order of the category document.
  if (!m_entries.empty() && m_entries.back().category != entry.category) {
    const auto previous = std::find(k_category_names.begin(), k_category_names.end(), m_entries.back().category);
    // Only a step to the very next category passes: after "Birds" comes "Domestic Animals", while
    // "Fruits" or a return to "Wild Animals" throws. The lookup of the previous category cannot
    // fail, because every stored entry has passed the check above.
    if (known != previous + 1)
      throw std::runtime_error(
          located(source_name, line_number,
                  "category \"" + entry.category + "\" is out of order (after \"" + m_entries.back().category + "\")"));
  } else if (m_entries.empty() && known != k_category_names.begin()) {
    throw std::runtime_error(located(source_name, line_number,
                                     "the table must start with \"" + std::string(k_category_names.front()) + "\""));
  }

  if (auto problem = word_problem(entry.word); !problem.empty())
    throw std::runtime_error(located(source_name, line_number, problem + ": \"" + entry.word + "\""));
  try {
    entry.codepoints = parse_codepoints(fields[2]);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(located(source_name, line_number, error.what()));
  }
  if (auto problem = respelling_problem(entry.respelling); !problem.empty())
    throw std::runtime_error(located(source_name, line_number, problem + ": \"" + entry.respelling + "\""));
  // Asset names differ between categories only through the "Toys_" prefix, so a word can appear
  // twice only when one of its rows is a toy. Both rows must then be spoken alike.
  for (const auto& other : m_entries) {
    if (other.picture_asset_name() == entry.picture_asset_name())
      throw std::runtime_error(located(source_name, line_number,
                                       "\"" + entry.word + "\" is already in the table at line " +
                                           std::to_string(other.line) + ": its picture name would be used twice"));
    // A word of two categories is one sound, so it can be said only one way.
    if (other.word == entry.word && other.spoken_text() != entry.spoken_text())
      throw std::runtime_error(
          located(source_name, line_number,
                  "\"" + entry.word + "\" is said differently at line " + std::to_string(other.line)));
  }
  m_entries.push_back(std::move(entry));
}

void WordTable::check_complete(const std::string& source_name) const {
  // Rows start at the first category and advance one at a time, so a last row in the final
  // category proves that none was left out. A table without rows fails here as well.
  const auto last = m_entries.empty() ? std::string() : m_entries.back().category;
  if (last != k_category_names.back())
    throw std::runtime_error(source_name + ": the table must hold every category, ending with \"" +
                             std::string(k_category_names.back()) + "\"");
}

std::vector<WordEntry> WordTable::words_of(std::string_view category) const {
  std::vector<WordEntry> words;
  std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(words),
               [&](const WordEntry& entry) { return entry.category == category; });
  return words;
}

std::vector<std::string> WordTable::distinct_words() const {
  std::vector<std::string> words;
  std::set<std::string> seen;
  for (const auto& entry : m_entries) {
    // The set only tells whether a word is new; the vector keeps the order of first appearance,
    // which the sorted set would lose.
    if (seen.insert(entry.word).second) words.push_back(entry.word);
  }
  return words;
}

} // namespace wb::tools
