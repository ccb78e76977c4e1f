#pragma once

#include "engine/assets/picture.h"
#include "pages/page_document.h"
#include "pages/paper.h"

#include <cstdint>
#include <string>
#include <vector>

// The three kinds of worksheet a parent can print from a category's words.
enum class WorksheetKind {
  // The picture, the word, and the word again in dotted letters to trace.
  PictureAndWord,
  // Pictures in one column and the same words shuffled in the other, to join with a line.
  Match,
  // Each picture's outline, large, to colour in, with its word beneath.
  ColourIn,
};

struct SheetWord {
  std::string word;
  wb::Picture picture; // may be empty: the word is printed without one
};

struct WorksheetRequest {
  std::string category;
  std::vector<SheetWord> words;
  WorksheetKind kind = WorksheetKind::PictureAndWord;
  Paper paper = Paper::A4;
  // The order of the match page's words; the same seed gives the same page.
  std::uint32_t seed = 1;
};

class WorksheetPages {
public:
  static constexpr size_t k_rows_per_page = 3;
  static constexpr size_t k_pairs_per_page = 5;

  static std::string KindName(WorksheetKind kind);
  // Every word of the request on as many pages as it takes; a request without words makes one
  // page that says so.
  static PageDocument Make(const WorksheetRequest& request);
  // Where the match page puts each word: order[i] is the row of the i-th word's label. No word
  // sits beside its own picture when there are two or more.
  static std::vector<size_t> MatchOrder(size_t count, std::uint32_t seed);
};
