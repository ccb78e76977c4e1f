// Writes the category document the catalogue reads, and the lists of words to speak, from the
// words table and the category names, after checking that the fonts can draw every word.
//
//   categories_xml TABLE CATEGORY_NAMES OUT_XML WORDS_DIR WORD_FONT TITLE_FONT
//
// OUT_XML holds one <Category Name="..."> per category in table order, with its name in each
// other language as an attribute named after the language ("fr"), each with one
// <Elements Name="word"/> per word in table order, carrying the word in each other language
// ("fr") and its article ("fr.article") where it has one. WORDS_DIR/words.list holds each distinct
// word once as "word<TAB>text to speak" lines, and WORDS_DIR/words_LANGUAGE.list the same in each
// other language: the English word names the sound, the text is the language's. WORD_FONT draws
// the cards and TITLE_FONT the category names; a character either lacks stops the build.

#include "tools/common/category_names.h"
#include "tools/common/glyph_coverage.h"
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

pugi::xml_document category_document(const WordTable& table, const CategoryNames& names) {
  pugi::xml_document document;
  auto root = document.append_child("Categories");
  for (auto category_name : WordTable::k_category_names) {
    const std::string name(category_name);
    auto category = root.append_child("Category");
    category.append_attribute("Name") = name.c_str();
    for (const auto& language : table.languages())
      category.append_attribute(language.c_str()) = names.name(name, language).c_str();
    for (const auto& entry : table.words_of(category_name)) {
      auto element = category.append_child("Elements");
      element.append_attribute("Name") = entry.word.c_str();
      for (const auto& [language, in] : entry.languages) {
        element.append_attribute(language.c_str()) = in.word.c_str();
        if (!in.article.empty()) element.append_attribute((language + ".article").c_str()) = in.article.c_str();
      }
    }
  }
  return document;
}

void write_words(const std::string& path, const WordTable& table, const std::string& language) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::set<std::string> written;
  for (const auto& entry : table.entries()) {
    if (written.insert(entry.word).second) file << entry.word << '\t' << entry.spoken_text(language) << '\n';
  }
  if (!file.flush()) throw std::runtime_error(path + ": cannot write the word list");
}

void check_glyphs(const GlyphCoverage& font, const std::string& where, const std::string& what,
                  const std::string& text) {
  const auto lacking = font.missing(text);
  if (!lacking.empty())
    throw std::runtime_error(where + ": " + font.font_name() + " has no glyph for " +
                             describe_code_point(lacking.front()) + " in the " + what + " \"" + text + "\"");
}

void check_fonts(const WordTable& table, const CategoryNames& names, const std::string& table_path,
                 const std::string& names_path, const GlyphCoverage& word_font, const GlyphCoverage& title_font) {
  for (const auto& entry : table.entries()) {
    const std::string where = table_path + ":" + std::to_string(entry.line);
    check_glyphs(word_font, where, "word", entry.word);
    for (const auto& [language, in] : entry.languages) {
      check_glyphs(word_font, where, language + " word", in.word);
      check_glyphs(word_font, where, language + " article", in.article);
    }
  }
  for (auto category_name : WordTable::k_category_names) {
    const std::string name(category_name);
    check_glyphs(title_font, names_path + ":" + std::to_string(names.line_of(name)), "category name", name);
    for (const auto& language : table.languages())
      check_glyphs(title_font, names_path + ":" + std::to_string(names.line_of(name)), language + " category name",
                   names.name(name, language));
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fputs("usage: categories_xml TABLE CATEGORY_NAMES OUT_XML WORDS_DIR WORD_FONT TITLE_FONT\n", stderr);
    return 2;
  }
  try {
    const auto table = WordTable::load(argv[1]);
    const auto names = CategoryNames::load(argv[2]);
    check_fonts(table, names, argv[1], argv[2], GlyphCoverage(argv[5]), GlyphCoverage(argv[6]));
    // The same indented form without a declaration as the app writes its own documents.
    if (!category_document(table, names).save_file(argv[3], "  ", pugi::format_indent | pugi::format_no_declaration))
      throw std::runtime_error(std::string(argv[3]) + ": cannot write the category document");
    const std::string words_dir = argv[4];
    write_words(words_dir + "/words.list", table, "en");
    for (const auto& language : table.languages())
      write_words(words_dir + "/words_" + language + ".list", table, language);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "categories_xml: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
