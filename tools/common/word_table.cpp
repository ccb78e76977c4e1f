/*
 * Parses the words table and answers questions about its rows. WordTable::parse takes the first
 * line that is neither empty nor a comment as the header, which fixes m_columns and m_languages,
 * and hands each later line to add_row, which looks its cells up through those two. Each row is
 * checked by itself and against the rows already accepted, then appended, so m_entries keeps the
 * table's order. check_complete runs last, because only then is it known which category the table
 * ends with. The first problem found throws, and no partly filled table reaches the caller.
 */
#include "tools/common/word_table.h"

#include "tools/common/tab_rows.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

namespace wb::tools {

namespace {

// The columns every table starts with; the optional ones follow in any order, and rows may leave
// them empty or leave trailing ones out.
constexpr std::array<std::string_view, 3> k_required_columns = {"category", "word", "codepoints"};

// Words become file names and command arguments in the build, and the play mode trims the words
// it reads, so only trimmed, printable words that cannot be read as paths or options are allowed.
std::string word_problem(std::string_view word) {
  // An empty result means the word is acceptable; otherwise the text goes into the error message.
  if (word.empty()) return "empty word";
  if (word.front() == ' ' || word.back() == ' ') return "word has surrounding spaces";
  if (word.front() == '.' || word.front() == '-') return "word may not start with '.' or '-'";
  for (char c : word) {
    // Where char is signed, the bytes of a letter such as "é" are negative and would pass for
    // control characters below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "word contains a control character";
    if (c == '/' || c == '\\') return "word contains a path separator";
  }
  return {};
}

// A respelling is only ever text for the synthesiser; it is one line of plain, trimmed text.
std::string respelling_problem(std::string_view respelling) {
  // The respelling is optional, so an empty one is no problem, unlike an empty word.
  if (respelling.empty()) return {};
  if (respelling.front() == ' ' || respelling.back() == ' ') return "respelling has surrounding spaces";
  for (char c : respelling) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "respelling contains a control character";
  }
  return {};
}

// A word in another language is shown and spoken, never a file name: plain, trimmed text.
std::string text_problem(std::string_view text, const std::string& what) {
  // Empty passes here because articles and respellings may be left out; add_row refuses an empty
  // word itself before calling this.
  if (text.empty()) return {};
  if (text.front() == ' ' || text.back() == ' ') return what + " has surrounding spaces";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return what + " contains a control character";
  }
  return {};
}

bool is_optional_column(std::string_view column) {
  if (column == "respelling") return true;
  for (auto language : WordTable::k_languages) {
    if (column == language) return true;
    // The length test leaves at least one character after the tag, so "fr.article" splits into
    // "fr" and ".article". Any other ending, as in "fr.note", is not a known column.
    if (column.size() > language.size() && column.substr(0, language.size()) == language &&
        (column.substr(language.size()) == ".article" || column.substr(language.size()) == ".respelling"))
      return true;
  }
  return false;
}

std::string located(const std::string& source_name, int line, const std::string& message) {
  return source_name + ":" + std::to_string(line) + ": " + message;
}

} // namespace

std::string WordInLanguage::spoken_text() const {
  // The respelling replaces the article too, so it has to include the article if that is to be
  // spoken.
  if (!respelling.empty()) return respelling;
  if (article.empty()) return word;
  // "la" and "pomme" give "la pomme"; "l'" ends in an apostrophe, so with "avion" it gives
  // "l'avion".
  return article + (article.back() == '\'' ? "" : " ") + word;
}

std::string WordEntry::spoken_text(const std::string& language) const {
  if (language == "en") return spoken_text();
  const auto found = languages.find(language);
  // A language the row does not hold gives an empty string, not an error.
  return found == languages.end() ? std::string() : found->second.spoken_text();
}

// The prefix also keeps a toy apart from the same word elsewhere: "Car" gives "Toys_Car.png" under
// Toys and "Car.png" under Vehicles, so add_row can accept both.
std::string WordEntry::picture_asset_name() const { return (category == "Toys" ? "Toys_" + word : word) + ".png"; }

std::vector<char32_t> parse_codepoints(std::string_view text) {
  std::vector<char32_t> codepoints;
  for (auto token : split_at(text, ' ')) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, 16);
    // The whole token must be hex digits: "1F42G" stops early at the G, and "U+1F426" does not
    // start with a digit. A doubled, leading or trailing space makes an empty token and is
    // refused, as is an empty text, so a returned list holds at least one code point.
    if (token.empty() || error != std::errc{} || end != token.data() + token.size())
      throw std::invalid_argument("bad code point \"" + std::string(token) + "\"");
    // 0x10FFFF is the last Unicode code point, and D800 to DFFF are surrogates, which are not
    // characters on their own.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      throw std::invalid_argument("not a Unicode scalar value: " + std::string(token));
    codepoints.push_back(static_cast<char32_t>(value));
  }
  return codepoints;
}

WordTable WordTable::parse(std::string_view text, const std::string& source_name) {
  WordTable table;
  bool seen_header = false;
  for_each_table_line(text, source_name, [&](std::string_view line, int line_number) {
    if (!seen_header) {
      table.read_header(line, line_number, source_name);
      seen_header = true;
      return;
    }
    table.add_row(line, line_number, source_name);
  });
  table.check_complete(source_name);
  return table;
}

WordTable WordTable::load(const std::string& path) { return parse(read_table_text(path, "words table"), path); }

void WordTable::read_header(std::string_view line, int line_number, const std::string& source_name) {
  for (auto column : split_at(line, '\t')) m_columns.emplace_back(column);
  // The size is tested first because std::equal reads three elements of m_columns without checking
  // that they exist.
  const bool starts_right = m_columns.size() >= k_required_columns.size() &&
                            std::equal(k_required_columns.begin(), k_required_columns.end(), m_columns.begin());
  if (!starts_right)
    throw std::runtime_error(
        located(source_name, line_number,
                "expected the header \"category<TAB>word<TAB>codepoints\" with optional "
                "\"respelling\" and language columns (\"fr\", \"fr.article\", \"fr.respelling\")"));
  for (auto column = m_columns.begin() + k_required_columns.size(); column != m_columns.end(); ++column) {
    if (!is_optional_column(*column))
      throw std::runtime_error(located(source_name, line_number, "unknown column \"" + *column + "\""));
    // The search covers only the columns before this one, so getting column itself back means
    // there was no earlier match. A repeated required column does not get this far; it is refused
    // above as unknown.
    if (std::find(m_columns.begin(), column, *column) != column)
      throw std::runtime_error(located(source_name, line_number, "column \"" + *column + "\" is there twice"));
  }
  // Walking k_languages rather than the header puts m_languages in the app's order, however the
  // columns are arranged.
  for (auto language : k_languages) {
    const std::string tag(language);
    const bool has_word = std::find(m_columns.begin(), m_columns.end(), tag) != m_columns.end();
    for (const char* part : {".article", ".respelling"})
      if (!has_word && std::find(m_columns.begin(), m_columns.end(), tag + part) != m_columns.end())
        throw std::runtime_error(
            located(source_name, line_number, "column \"" + tag + part + "\" without the column \"" + tag + "\""));
    if (has_word) m_languages.push_back(tag);
  }
}

void WordTable::add_row(std::string_view line, int line_number, const std::string& source_name) {
  const auto fields = split_at(line, '\t');
  // Trailing optional cells may be missing, but a row may not have more fields than the header has
  // columns.
  if (fields.size() < k_required_columns.size() || fields.size() > m_columns.size()) {
    const std::string expected = m_columns.size() == k_required_columns.size() ? "3"
                                 : m_columns.size() == 4                       ? "3 or 4"
                                                         : "3 to " + std::to_string(m_columns.size());
    throw std::runtime_error(
        located(source_name, line_number,
                "expected " + expected + " tab-separated fields, found " + std::to_string(fields.size())));
  }
  const auto cell = [&](const std::string& column) {
    // A column the header lacks is found at m_columns.size(), which is at least fields.size(), so
    // it reads as empty, just like a trailing cell the row left out. With five columns and a row
    // of three fields, indexes 3 and 4 both give an empty string.
    const auto at = static_cast<std::size_t>(std::find(m_columns.begin(), m_columns.end(), column) - m_columns.begin());
    return at < fields.size() ? std::string(fields[at]) : std::string();
  };
  // The code points stay empty here and are filled in below, once the category and the word have
  // passed.
  WordEntry entry{std::string(fields[0]), std::string(fields[1]), {}, line_number, cell("respelling"), {}};
  for (const auto& language : m_languages) {
    WordInLanguage in{cell(language + ".article"), cell(language), cell(language + ".respelling")};
    // This also catches a row that ends before the language's column, since cell gives an empty
    // string for it.
    if (in.word.empty())
      throw std::runtime_error(
          located(source_name, line_number, "no " + language + " word for \"" + entry.word + "\""));
    for (const auto& [text, what] : {std::pair{in.word, language + " word"},
                                     {in.article, language + " article"},
                                     {in.respelling, language + " respelling"}})
      if (auto problem = text_problem(text, what); !problem.empty())
        throw std::runtime_error(located(source_name, line_number, problem + ": \"" + text + "\""));
    entry.languages.emplace(language, std::move(in));
  }

  const auto known = std::find(k_category_names.begin(), k_category_names.end(), entry.category);
  if (known == k_category_names.end())
    throw std::runtime_error(located(source_name, line_number, "unknown category \"" + entry.category + "\""));
  // Rows of one category stay together and categories follow the app's order, because the table
  // order becomes the order of the category document.
  if (!m_entries.empty() && m_entries.back().category != entry.category) {
    const auto previous = std::find(k_category_names.begin(), k_category_names.end(), m_entries.back().category);
    // A new category must be exactly the next one: after "Wild Animals" only "Birds" will do. That
    // rules out both skipping a category and returning to an earlier one. previous is a valid
    // position because the row it comes from passed the same checks.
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
    // parse_codepoints knows nothing of files, so its exception is caught and thrown again with
    // the source and line.
    entry.codepoints = parse_codepoints(fields[2]);
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(located(source_name, line_number, error.what()));
  }
  if (auto problem = respelling_problem(entry.respelling); !problem.empty())
    throw std::runtime_error(located(source_name, line_number, problem + ": \"" + entry.respelling + "\""));
  for (const auto& other : m_entries) {
    // Two rows with the same word get past this only if exactly one of them is a toy, so a word
    // occurs at most twice in the table. The checks on how it is said below concern just such
    // pairs.
    if (other.picture_asset_name() == entry.picture_asset_name())
      throw std::runtime_error(located(source_name, line_number,
                                       "\"" + entry.word + "\" is already in the table at line " +
                                           std::to_string(other.line) + ": its picture name would be used twice"));
    // A word of two categories is one sound, so it can be said only one way.
    if (other.word == entry.word && other.spoken_text() != entry.spoken_text())
      throw std::runtime_error(
          located(source_name, line_number,
                  "\"" + entry.word + "\" is said differently at line " + std::to_string(other.line)));
    // The spoken texts are compared whole, so a different article counts as a difference even when
    // the word is the same.
    for (const auto& language : m_languages)
      if (other.word == entry.word && other.spoken_text(language) != entry.spoken_text(language))
        throw std::runtime_error(located(source_name, line_number,
                                         "\"" + entry.word + "\" is said differently in " + language + " at line " +
                                             std::to_string(other.line)));
  }
  m_entries.push_back(std::move(entry));
}

void WordTable::check_complete(const std::string& source_name) const {
  // Looking at the last category is enough: add_row makes the table start with the first one and
  // move on one step at a time, so reaching the last means all are there. A table without rows
  // gives an empty name and fails too.
  const auto last = m_entries.empty() ? std::string() : m_entries.back().category;
  if (last != k_category_names.back())
    throw std::runtime_error(source_name + ": the table must hold every category, ending with \"" +
                             std::string(k_category_names.back()) + "\"");
}

std::vector<WordEntry> WordTable::words_of(std::string_view category) const {
  std::vector<WordEntry> words;
  // The entries are copied, so the result does not depend on the table's lifetime; an unknown
  // category gives an empty list.
  std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(words),
               [&](const WordEntry& entry) { return entry.category == category; });
  return words;
}

std::vector<std::string> WordTable::distinct_words() const {
  std::vector<std::string> words;
  std::set<std::string> seen;
  for (const auto& entry : m_entries) {
    // insert reports true only for a word not seen before. The set serves just for that test,
    // because its own order is sorted and the result must keep the table's.
    if (seen.insert(entry.word).second) words.push_back(entry.word);
  }
  return words;
}

} // namespace wb::tools
