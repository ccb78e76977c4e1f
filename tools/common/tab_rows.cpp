/*
 * Reads the text files behind the tools' tables and checks their encoding. read_tab_rows opens a
 * file and cuts each line into a key and a value. For tables with more columns, read_table_text
 * loads the whole file and for_each_table_line walks it, cutting it with split_at and passing each
 * line through is_nfc before the visitor gets it. The pieces are views, so the text must outlive
 * them.
 */
#include "tools/common/tab_rows.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utf8proc.h>

namespace wb::tools {

std::vector<TabRow> read_tab_rows(const std::string& path, const std::string& what) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(path + ": cannot open the " + what);
  std::vector<TabRow> rows;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    // Only the first tab divides the line, so a second tab stays in the value.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": expected \"name<TAB>value\" in the " + what);
    rows.push_back({number, line.substr(0, tab), line.substr(tab + 1)});
  }
  return rows;
}

std::string read_table_text(const std::string& path, const std::string& what) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open the " + what);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool is_nfc(std::string_view text) {
  utf8proc_uint8_t* out = nullptr;
  const auto length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &out, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc_map allocates the buffer with malloc, so it is owned here before the error return
  // below.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> composed(out, &std::free);
  // Invalid UTF-8 comes back as a negative error code.
  if (length < 0) return false;
  return std::string_view(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length)) == text;
}

void for_each_table_line(std::string_view text, const std::string& source_name,
                         const std::function<void(std::string_view line, int number)>& visit) {
  int number = 0;
  for (auto line : split_at(text, '\n')) {
    // Counted before lines are skipped, so that messages give the file's own line numbers.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!is_nfc(line))
      throw std::runtime_error(source_name + ":" + std::to_string(number) +
                               ": not valid UTF-8 in the composed form (NFC): \"" + std::string(line) + "\"");
    visit(line, number);
  }
}

std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    // For the last piece end is npos, and substr cuts the huge length down to what is left. Empty
    // text gives one empty piece.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

} // namespace wb::tools
