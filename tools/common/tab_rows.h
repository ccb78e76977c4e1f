#pragma once

#include <string>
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

} // namespace wb::tools
