#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wb::tools {

// One "key<TAB>value" line of a list file.
struct TabRow {
  int line = 0;
  std::string key;
  std::string value;
};

// Reads the non-empty lines of a two-column list file. Throws std::runtime_error naming the file
// (described as `what`) and the line when a line lacks its key or value.
std::vector<TabRow> read_tab_rows(const std::string& path, const std::string& what);

// The whole of a table file. Throws std::runtime_error naming the file and what it holds.
std::string read_table_text(const std::string& path, const std::string& what);

// Whether text is valid UTF-8 in Unicode's composed form (NFC).
bool is_nfc(std::string_view text);

// Calls visit(line, number) for each line of a table's text that is neither empty nor a comment
// ("#" first), without its "\r". Throws std::runtime_error("source:line: ...") at a line that is
// not valid UTF-8 in the composed form (NFC): a decomposed letter is read out as two sounds.
void for_each_table_line(std::string_view text, const std::string& source_name,
                         const std::function<void(std::string_view line, int number)>& visit);

// The pieces of text between separators (one more than there are separators).
std::vector<std::string_view> split_at(std::string_view text, char separator);

} // namespace wb::tools
