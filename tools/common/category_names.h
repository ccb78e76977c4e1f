#pragma once

#include <map>
#include <string>
#include <string_view>

namespace wb::tools {

// The category names in the languages other than English (tab-separated: "category" and one
// column per language tag, then one row per category of the app). "\n" in a name is where the
// picker breaks its label; every cell must be NFC and filled, and every category there once.
class CategoryNames {
public:
  // Both throw std::runtime_error("source:line: what is wrong").
  static CategoryNames parse(std::string_view text, const std::string& source_name);
  static CategoryNames load(const std::string& path);

  // The name of a category in a language, with its line break as a real one; the English name
  // itself for "en" and for a language the table lacks.
  std::string name(const std::string& category, const std::string& language) const;
  int line_of(const std::string& category) const;
  // Every category's names, by category and then by language.
  const std::map<std::string, std::map<std::string, std::string>>& names() const { return m_names; }

private:
  std::map<std::string, std::map<std::string, std::string>> m_names;
  std::map<std::string, int> m_lines;
};

} // namespace wb::tools
