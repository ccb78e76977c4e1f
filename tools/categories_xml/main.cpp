// Writes the category document the catalogue reads, and the list of words to speak, from the
// words table.
//
//   categories_xml TABLE OUT_XML OUT_WORDS
//
// OUT_XML holds one <Category Name="..."> per category in table order, each with one
// <Elements Name="word"/> per word in table order. OUT_WORDS holds each distinct word once, as
// "word<TAB>text to speak" lines.

#include "tools/common/word_table.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace wb::tools;

pugi::xml_document category_document(const WordTable& table) {
  pugi::xml_document document;
  auto root = document.append_child("Categories");
  for (auto category_name : WordTable::k_category_names) {
    auto category = root.append_child("Category");
    category.append_attribute("Name") = std::string(category_name).c_str();
    for (const auto& entry : table.words_of(category_name))
      category.append_child("Elements").append_attribute("Name") = entry.word.c_str();
  }
  return document;
}

void write_words(const std::string& path, const WordTable& table) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::set<std::string> written;
  for (const auto& entry : table.entries()) {
    if (written.insert(entry.word).second) file << entry.word << '\t' << entry.spoken_text() << '\n';
  }
  if (!file.flush()) throw std::runtime_error(path + ": cannot write the word list");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: categories_xml TABLE OUT_XML OUT_WORDS\n", stderr);
    return 2;
  }
  try {
    const auto table = WordTable::load(argv[1]);
    // The same indented form without a declaration as the app writes its own documents.
    if (!category_document(table).save_file(argv[2], "  ", pugi::format_indent | pugi::format_no_declaration))
      throw std::runtime_error(std::string(argv[2]) + ": cannot write the category document");
    write_words(argv[3], table);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "categories_xml: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
