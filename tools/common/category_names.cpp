/*
 * Reads the table of translated category names and answers lookups in it. parse takes the first
 * line it is handed as the header, checks each later row against those columns, and fills two maps
 * keyed by the English category: the names by language, and the line each row came from. It
 * returns only a table with exactly one row per category of the app, since the first error throws
 * and drops the partly filled one. The lookups rely on that and fall back to a default instead of
 * throwing.
 */
#include "tools/common/category_names.h"

#include "tools/common/tab_rows.h"
#include "tools/common/word_table.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace wb::tools {

namespace {

std::vector<std::string> split_tabs(std::string_view text) {
  std::vector<std::string> parts;
  for (auto part : split_at(text, '\t')) parts.emplace_back(part);
  return parts;
}

// Turns a backslash followed by "n" into a line break, so the two characters in "A\nB" become one.
// Any other backslash stays as it is, including one at the very end, where the length check keeps
// the look-ahead inside the cell.
std::string unescape_breaks(const std::string& cell) {
  std::string name;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      name += '\n';
      ++i;
    } else {
      name += cell[i];
    }
  }
  return name;
}

std::string located(const std::string& source_name, int line, const std::string& message) {
  return source_name + ":" + std::to_string(line) + ": " + message;
}

} // namespace

CategoryNames CategoryNames::parse(std::string_view text, const std::string& source_name) {
  CategoryNames table;
  std::vector<std::string> columns;
  for_each_table_line(text, source_name, [&](std::string_view line, int line_number) {
    const auto cells = split_tabs(line);
    // Empty columns mean that the header has not been seen yet. Once stored, they hold at least
    // "category", so the header branch runs once.
    if (columns.empty()) {
      if (cells.front() != "category")
        throw std::runtime_error(located(source_name, line_number, "expected the header \"category<TAB>es<TAB>...\""));
      for (auto column = cells.begin() + 1; column != cells.end(); ++column)
        if (std::find(WordTable::k_languages.begin(), WordTable::k_languages.end(), *column) ==
            WordTable::k_languages.end())
          throw std::runtime_error(located(source_name, line_number, "unknown language \"" + *column + "\""));
      columns = cells;
      return;
    }
    // The equal count is what makes columns[i] valid for each cell below.
    if (cells.size() != columns.size())
      throw std::runtime_error(located(source_name, line_number,
                                       "expected " + std::to_string(columns.size()) + " tab-separated fields, found " +
                                           std::to_string(cells.size())));
    const auto& category = cells.front();
    if (std::find(WordTable::k_category_names.begin(), WordTable::k_category_names.end(), category) ==
        WordTable::k_category_names.end())
      throw std::runtime_error(located(source_name, line_number, "unknown category \"" + category + "\""));
    if (table.m_lines.count(category))
      throw std::runtime_error(
          located(source_name, line_number,
                  "\"" + category + "\" is already named at line " + std::to_string(table.m_lines.at(category))));
    table.m_lines[category] = line_number;
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const std::string& cell = cells[i];
      // The test for an empty cell must come first, as front() and back() need at least one
      // character.
      if (cell.empty() || cell.front() == ' ' || cell.back() == ' ')
        throw std::runtime_error(
            located(source_name, line_number,
                    "the " + columns[i] + " name of \"" + category + "\" is empty or has surrounding spaces"));
      // Runs on the raw cell, before unescape_breaks, because the line break that makes would
      // itself count as a control character. Without the cast, bytes of accented letters would be
      // negative where char is signed and be refused too.
      for (char c : cell)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          throw std::runtime_error(located(source_name, line_number, "a name contains a control character"));
      table.m_names[category][columns[i]] = unescape_breaks(cell);
    }
  });
  // Repeated and unknown categories were refused above, so only absent ones are left to find. A
  // table with nothing but a header fails here at the first category.
  for (auto category : WordTable::k_category_names)
    if (!table.m_lines.count(std::string(category)))
      throw std::runtime_error(source_name + ": no row for the category \"" + std::string(category) + "\"");
  return table;
}

CategoryNames CategoryNames::load(const std::string& path) {
  return parse(read_table_text(path, "category names"), path);
}

// An unknown category or a language without a column gives back the category itself, so a missing
// translation shows as the English name and not as an error.
std::string CategoryNames::name(const std::string& category, const std::string& language) const {
  const auto row = m_names.find(category);
  if (row == m_names.end()) return category;
  const auto found = row->second.find(language);
  return found == row->second.end() ? category : found->second;
}

// Gives 0 for a category without a row, which cannot happen for the app's own categories once
// parse has succeeded.
int CategoryNames::line_of(const std::string& category) const {
  const auto found = m_lines.find(category);
  return found == m_lines.end() ? 0 : found->second;
}

} // namespace wb::tools
