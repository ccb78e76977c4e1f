/*
 * Splits a text file into numbered key and value pairs, giving up at the first malformed line.
 */
#include "tools/common/tab_rows.h"

#include <fstream>
#include <stdexcept>

namespace wb::tools {

std::vector<TabRow> read_tab_rows(const std::string& path, const std::string& what) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(path + ": cannot open the " + what);
  std::vector<TabRow> rows;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty()) continue;
    const auto tab = line.find('\t');
    // Only the first tab separates, so a value may itself hold tabs, while a line starting with
    // one is refused.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": expected \"name<TAB>value\" in the " + what);
    rows.push_back({number, line.substr(0, tab), line.substr(tab + 1)});
  }
  return rows;
}

} // namespace wb::tools
