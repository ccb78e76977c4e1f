/*
 * Checks the WordTable parser and the questions asked of its result, working on tables built in
 * memory. complete_table makes a table that parses, with one row per category, and each test adds
 * rows to the Toys group or swaps the header to bring out one rule. Accepted tables are examined
 * through words_of, entries, distinct_words and spoken_text. Refused ones mostly go through
 * parse_error, which turns the exception into text so that the line number and the reason can be
 * compared.
 */
#include "tools/common/word_table.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace wb::tools {
namespace {

const std::string k_respelling_header = "category\tword\tcodepoints\trespelling\n";

// One row for each category, in the app's order: the smallest table that parses. Its rows fill
// the header's language columns ("fr", not "fr.article") and leave the others empty.
std::string complete_table(const std::string& extra_rows = "",
                           const std::string& header = "category\tword\tcodepoints\n") {
  // Holds the cells after the code points, the same for each generated row. With the columns
  // respelling, fr.article, fr, fr.respelling and de it becomes two empty cells, "Wort", an empty
  // cell and "Wort". A header that ends at "codepoints" has no further tab, so the loop is skipped
  // and nothing is added.
  std::string cells;
  std::size_t start = header.find("codepoints") + std::string("codepoints").size();
  while ((start = header.find('\t', start)) != std::string::npos) {
    const std::size_t end = header.find_first_of("\t\n", start + 1);
    const std::string column = header.substr(start + 1, end - start - 1);
    cells += column.find('.') == std::string::npos && column != "respelling" ? "\tWort" : "\t";
    start = end;
  }
  std::string text = header;
  for (auto name : WordTable::k_category_names) {
    text += std::string(name) + "\tWord " + std::string(name) + "\t1F600" + cells + "\n";
    if (name == "Toys") text += extra_rows;
  }
  return text;
}

// Gives the parser's message, or "(parsed)" when nothing was thrown, so a table accepted by
// mistake fails the caller's search and shows why. An exception of another type is not caught here
// and fails the test by itself.
std::string parse_error(const std::string& text) {
  try {
    WordTable::parse(text, "words.tsv");
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(parsed)";
}

TEST(WordTable, ParsesRowsWithSequencesAndNamesToyPicturesWithPrefix) {
  auto table = WordTable::parse(complete_table("Toys\tBall\t26BD\nToys\tOne\t0031 FE0F 20E3\n"), "words.tsv");
  auto toys = table.words_of("Toys");
  // Index 0 is the generated "Word Toys", so the added rows start at index 1.
  ASSERT_EQ(toys.size(), 3u);
  EXPECT_EQ(toys[1].word, "Ball");
  EXPECT_EQ(toys[1].picture_asset_name(), "Toys_Ball.png");
  EXPECT_EQ(toys[2].codepoints, (std::vector<char32_t>{0x31, 0xFE0F, 0x20E3}));
  EXPECT_EQ(toys[2].line, 11);
  EXPECT_EQ(table.words_of("Birds").front().picture_asset_name(), "Word Birds.png");
}

// Only the two lines before the header end in CR LF; the rows end in LF, so one text mixes both.
// The comment and the blank line must not be taken for the header or counted as entries.
TEST(WordTable, AcceptsCommentsBlankLinesAndWindowsLineEnds) {
  auto table = WordTable::parse("# words\r\n\r\n" + complete_table(), "words.tsv");
  EXPECT_EQ(table.entries().size(), 10u);
  EXPECT_EQ(table.entries().front().category, "Common Words");
}

// The table has eleven entries, but "Word Birds" stands under both Birds and Toys, which leaves
// ten distinct words. The same word in two categories is allowed, unlike a repeat within one.
TEST(WordTable, SpeaksAWordOfTwoCategoriesOnce) {
  auto table = WordTable::parse(complete_table("Toys\tWord Birds\t1F426\n"), "words.tsv");
  auto words = table.distinct_words();
  EXPECT_EQ(words.size(), 10u);
  EXPECT_EQ(std::count(words.begin(), words.end(), "Word Birds"), 1);
}

// Rose ends in a tab, so its respelling cell is there but empty, and the word itself is spoken.
TEST(WordTable, SpeaksARespellingWhereTheTableHasOne) {
  auto table = WordTable::parse(
      complete_table("Toys\tTulip\t1F337\tTew lip\nToys\tRose\t1F339\t\n", k_respelling_header), "words.tsv");
  auto toys = table.words_of("Toys");
  ASSERT_EQ(toys.size(), 3u);
  EXPECT_EQ(toys[0].spoken_text(), "Word Toys");
  EXPECT_EQ(toys[1].word, "Tulip");
  EXPECT_EQ(toys[1].spoken_text(), "Tew lip");
  EXPECT_EQ(toys[2].spoken_text(), "Rose");
}

TEST(WordTable, ReadsTheWordsOfOtherLanguagesWithTheirArticlesAndRespellings) {
  const std::string header = "category\tword\tcodepoints\trespelling\tfr.article\tfr\tfr.respelling\tde\n";
  auto table = WordTable::parse(complete_table("Toys\tApple\t1F34E\t\tla\tPomme\t\tApfel\n"
                                               "Toys\tAirplane\t2708\t\tl'\tAvion\t\tFlugzeug\n"
                                               "Toys\tPuzzle\t1F9E9\t\tle\tPuzzle\tle peuzeul\tPuzzle\n",
                                               header),
                                "words.tsv");
  // The languages come in the order of the header, not sorted: "fr" stands before "de".
  EXPECT_EQ(table.languages(), (std::vector<std::string>{"fr", "de"}));
  auto toys = table.words_of("Toys");
  ASSERT_EQ(toys.size(), 4u);
  EXPECT_EQ(toys[1].languages.at("fr").word, "Pomme");
  EXPECT_EQ(toys[1].spoken_text("fr"), "la Pomme");
  EXPECT_EQ(toys[2].spoken_text("fr"), "l'Avion") << "no space after an elided article";
  // A respelling replaces the article and the word together, so it has to carry its own "le";
  // otherwise this would give "le le peuzeul".
  EXPECT_EQ(toys[3].spoken_text("fr"), "le peuzeul");
  EXPECT_EQ(toys[1].spoken_text("de"), "Apfel");
  EXPECT_EQ(toys[1].spoken_text("en"), "Apple");
}

TEST(WordTable, RefusesADecomposedLetterWithItsLine) {
  // "maçã" with the cedilla and the tilde as combining marks: espeak-ng reads it as "maca".
  const std::string header = "category\tword\tcodepoints\tpt-BR\n";
  // The composed spelling must pass in the same column, which shows that the refusal below comes
  // from the form of the letters and not from the header or the row.
  const std::string composed = complete_table("Toys\tApple\t1F34E\tMa\u00e7\u00e3\n", header);
  EXPECT_NO_THROW(WordTable::parse(composed, "words.tsv"));
  const std::string message = parse_error(complete_table("Toys\tApple\t1F34E\tMac\u0327a\u0303\n", header));
  EXPECT_NE(message.find("words.tsv:10: not valid UTF-8 in the composed form (NFC)"), std::string::npos) << message;
  EXPECT_NE(parse_error(complete_table("Toys\tApple\t1F34E\tMa\xc3\n", header)).find("words.tsv:10: not valid UTF-8"),
            std::string::npos);
}

TEST(WordTable, RejectsBadTablesWithTheLineAndTheReason) {
  // The expected text is a fragment of the message, so a case names the file and line only where
  // the position matters.
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string header = "category\tword\tcodepoints\n";

  const Case cases[] = {
      {"category,word,codepoints\n", "words.tsv:1: expected the header"},
      {complete_table("Toys\tKite\n"), "words.tsv:10: expected 3 tab-separated fields, found 2"},
      {complete_table("Toys\tKite\t1FA81\textra\n"), "expected 3 tab-separated fields, found 4"},
      {complete_table("Toys\tKite\t1FA81\tkite\textra\n", k_respelling_header),
       "words.tsv:10: expected 3 or 4 tab-separated fields, found 5"},
      {complete_table("Toys\tKite\t1FA81\t kite\n", k_respelling_header), "respelling has surrounding spaces"},
      {complete_table("Toys\tKite\t1FA81\tki\x01te\n", k_respelling_header), "respelling contains a control character"},
      {complete_table("Toys\tWord Birds\t1F426\tburds\n", k_respelling_header),
       "words.tsv:10: \"Word Birds\" is said differently at line 4"},
      {complete_table("Toy\tKite\t1FA81\n"), "words.tsv:10: unknown category \"Toy\""},
      {complete_table("toys\tKite\t1FA81\n"), "unknown category \"toys\""},
      {complete_table("Birds\tOwl\t1F989\n"), "words.tsv:10: category \"Birds\" is out of order"},
      {header + "Birds\tOwl\t1F989\n", "words.tsv:2: the table must start with \"Common Words\""},
      {header + "Common Words\tBaby\t1F476\n", "the table must hold every category"},
      {complete_table("Toys\t\t1FA81\n"), "empty word"},
      {complete_table("Toys\t Kite\t1FA81\n"), "surrounding spaces"},
      {complete_table("Toys\tKite \t1FA81\n"), "surrounding spaces"},
      {complete_table("Toys\t../Kite\t1FA81\n"), "may not start with '.' or '-'"},
      {complete_table("Toys\t-v\t1FA81\n"), "may not start with '.' or '-'"},
      {complete_table("Toys\tKi/te\t1FA81\n"), "path separator"},
      {complete_table("Toys\tKi\\te\t1FA81\n"), "path separator"},
      {complete_table("Toys\tKi\x01te\t1FA81\n"), "control character"},
      {complete_table("Toys\tKite\t1FA8G\n"), "words.tsv:10: bad code point \"1FA8G\""},
      {complete_table("Toys\tKite\t\n"), "bad code point \"\""},
      {complete_table("Toys\tKite\t1FA81  20E3\n"), "bad code point \"\""},
      {complete_table("Toys\tKite\t110000\n"), "not a Unicode scalar value"},
      {complete_table("Toys\tKite\tD800\n"), "not a Unicode scalar value"},
      {complete_table("Toys\tWord Toys\t1FA81\n"), "words.tsv:10: \"Word Toys\" is already in the table at line 9"},
      {"category\tword\tcodepoints\tklingon\n", "words.tsv:1: unknown column \"klingon\""},
      {"category\tword\tcodepoints\tfr\tfr\n", "words.tsv:1: column \"fr\" is there twice"},
      {"category\tword\tcodepoints\tde.article\n", "column \"de.article\" without the column \"de\""},
      {complete_table("Toys\tKite\t1FA81\t\n", "category\tword\tcodepoints\tes\n"),
       "words.tsv:10: no es word for \"Kite\""},
      {complete_table("Toys\tKite\t1FA81\tCometa \n", "category\tword\tcodepoints\tes\n"),
       "es word has surrounding spaces"},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the message shows
  // which it was.
  for (const auto& c : cases) {
    auto message = parse_error(c.text);
    EXPECT_NE(message.find(c.expected), std::string::npos)
        << "expected \"" << c.expected << "\", got \"" << message << "\"";
  }
}

TEST(WordTable, LoadNamesAMissingFile) { EXPECT_THROW(WordTable::load("/nonexistent/words.tsv"), std::runtime_error); }

} // namespace
} // namespace wb::tools
