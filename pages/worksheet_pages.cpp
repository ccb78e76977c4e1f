/*
 * Builds worksheets from words and their pictures: rows to read and trace, pictures to match with
 * words, or an outline to colour in. Make() cuts the word list into runs of as many as one page of
 * the chosen kind holds and adds a drawing function for each run. Such a function first draws the
 * heading, which returns the area left below it, and then fills that area in the way of its kind.
 * The functions share one copy of the request, so the caller's need not outlive Make().
 */
#include "pages/worksheet_pages.h"

#include "engine/core/translation.h"
#include "engine/platform/random.h"

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

constexpr PageColour k_heading{0.29, 0.44, 0.85};
constexpr PageColour k_guide{0.7, 0.7, 0.75};
constexpr double k_heading_size = 20.0;
constexpr double k_heading_band = 22.0 * k_points_per_mm;

// The category and a line for the child's name, on top of every page; the rest of the page below.
PageRect Heading(PagePainter& page, const std::string& category, std::string_view kind) {
  const PageRect content = page.content();
  const double baseline = content.y + k_heading_size;
  page.text(category, PageFonts::Face::Ui, k_heading_size, content.x, baseline, PagePainter::Align::Left, k_heading);
  page.text(kind, PageFonts::Face::Ui, 11.0, content.x, baseline + 16.0, PagePainter::Align::Left, {0.3, 0.3, 0.35});
  const double name_x = content.x + content.width * 0.55;
  page.text("Name", PageFonts::Face::Ui, 12.0, name_x, baseline, PagePainter::Align::Left, {0.3, 0.3, 0.35});
  // Starts 40 points after the label's left edge to leave room for the word, and runs to the right
  // margin.
  page.line(name_x + 40.0, baseline + 2.0, content.x + content.width, baseline + 2.0, 0.8, k_guide);
  // The band is 62.4 points high, and the kind's baseline lies 36 points down, so both lines of
  // text fit in it. On A4 this leaves 722.8 of 785.2 points.
  return {content.x, content.y + k_heading_band, content.width, content.height - k_heading_band};
}

// The picture is a square as high as the row less a gap. The word stands twice in the width beside
// it, solid at 38% of the height and dotted at 80%, so the model is right above the one to trace.
void PictureAndWordRow(PagePainter& page, const SheetWord& word, const PageRect& row) {
  const double gap = 6.0 * k_points_per_mm;
  const PageRect picture{row.x, row.y + gap / 2, row.height - gap, row.height - gap};
  page.picture(word.picture, picture);
  const double left = picture.x + picture.width + gap;
  const double width = row.x + row.width - left;
  // Measured once for both copies, so the traced word has the same size as the solid one.
  const double size = page.fitting_size(word.word, PageFonts::Face::Words, 64.0, width);
  const double solid = row.y + row.height * 0.38;
  const double traced = row.y + row.height * 0.80;
  page.text(word.word, PageFonts::Face::Words, size, left, solid, PagePainter::Align::Left);
  // Drawn before the dotted word, so that the dots lie on top of the guide line.
  page.line(left, traced, left + width, traced, 0.6, k_guide);
  page.dotted_text(word.word, size, left, traced, PagePainter::Align::Left);
  page.line(row.x, row.y + row.height, row.x + row.width, row.y + row.height, 0.5, k_guide);
}

// Picture i stands in row i and its word in row order[i]. order must hold each row below
// words.size() exactly once, or two words would land on the same spot.
void MatchPage(PagePainter& page, const std::vector<SheetWord>& words, const std::vector<size_t>& order,
               const PageRect& area) {
  // Divided by the fixed number of pairs and not by words.size(), so a last page with fewer words
  // keeps the row height of the others.
  const double row = area.height / static_cast<double>(WorksheetPages::k_pairs_per_page);
  const double picture_side = std::min(row * 0.85, area.width * 0.3);
  const double word_column = area.x + area.width * 0.62;
  const double word_width = area.x + area.width - word_column;
  // The longest word sets one size for the whole page: if it fits only at 31 and the others at 40,
  // all are drawn at 31.
  double word_size = 40.0;
  for (const SheetWord& word : words)
    word_size = std::min(word_size, page.fitting_size(word.word, PageFonts::Face::Words, 40.0, word_width));
  for (size_t i = 0; i < words.size(); ++i) {
    const double top = area.y + row * static_cast<double>(i);
    page.picture(words[i].picture, {area.x, top + (row - picture_side) / 2, picture_side, picture_side});
    page.dot(area.x + picture_side + 14.0, top + row / 2, 3.5);
    const double word_top = area.y + row * static_cast<double>(order[i]);
    page.dot(word_column - 14.0, word_top + row / 2, 3.5);
    // y is a baseline, so the word is lowered by 0.3 of its size, 12 points at size 40, to bring
    // its letters about level with the dot.
    page.text(words[i].word, PageFonts::Face::Words, word_size, word_column, word_top + row / 2 + word_size * 0.3,
              PagePainter::Align::Left);
  }
}

// The bottom 36 mm, 102 points, are kept for the word, and the outline is fitted into the rest.
// The word's baseline lies a third of the band, 34 points, above the bottom.
void ColourInPage(PagePainter& page, const SheetWord& word, const PageRect& area) {
  const double word_band = 36.0 * k_points_per_mm;
  page.picture_outline(word.picture, {area.x, area.y, area.width, area.height - word_band});
  const double size = page.fitting_size(word.word, PageFonts::Face::Words, 72.0, area.width);
  page.text(word.word, PageFonts::Face::Words, size, area.x + area.width / 2, area.y + area.height - word_band / 3,
            PagePainter::Align::Centre);
}

} // namespace

std::string WorksheetPages::KindName(WorksheetKind kind) {
  switch (kind) {
  case WorksheetKind::Match: return wb::tr("Match");
  case WorksheetKind::ColourIn: return wb::tr("Colour-in");
  case WorksheetKind::PictureAndWord: break;
  }
  return wb::tr("Picture and word");
}

// The result gives for each picture the row of its word. A single word has nothing to swap with
// and stays in row 0.
std::vector<size_t> WorksheetPages::MatchOrder(size_t count, std::uint32_t seed) {
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  // One cycle through all rows (Sattolo): no word is left beside its picture.
  wb::Random random(seed);
  // The partner is drawn from below i and never i itself, which is what moves every entry. With
  // three rows, i = 1 gives 1, 0, 2; if i = 2 then draws 0, the order is 2, 0, 1.
  for (size_t i = 1; i < count; ++i) std::swap(order[i], order[random.index_below(i)]);
  return order;
}

PageDocument WorksheetPages::Make(const WorksheetRequest& request) {
  PageDocument document(request.paper, request.category + " - " + KindName(request.kind));
  auto shared = std::make_shared<const WorksheetRequest>(request);
  const std::string kind = KindName(request.kind);
  // The loop below adds no page for an empty list, so this case makes its own, with the heading
  // and a message.
  if (request.words.empty()) {
    document.add_page([shared, kind](PagePainter& page) {
      const PageRect area = Heading(page, shared->category, kind);
      page.text(wb::tr("This category has no words yet."), PageFonts::Face::Ui, 16.0, area.x, area.y + 30.0,
                PagePainter::Align::Left);
    });
    return document;
  }
  // Also the step of the loop below, so it must be at least 1. Colouring in takes one word a page.
  const size_t per_page = request.kind == WorksheetKind::PictureAndWord ? k_rows_per_page
                          : request.kind == WorksheetKind::Match        ? k_pairs_per_page
                                                                        : 1;
  for (size_t first = 0; first < request.words.size(); first += per_page) {
    const size_t last = std::min(first + per_page, request.words.size());
    // Each page gets its own seed, so that the pages need not all repeat one order. A sum beyond
    // 32 bits wraps around, which is well defined for unsigned numbers.
    const std::uint32_t page_seed = request.seed + static_cast<std::uint32_t>(first);
    document.add_page([shared, kind, first, last, page_seed](PagePainter& page) {
      const PageRect area = Heading(page, shared->category, kind);
      // first is below last here, so the run has at least one word and front() below has an
      // element.
      std::vector<SheetWord> words(shared->words.begin() + static_cast<std::ptrdiff_t>(first),
                                   shared->words.begin() + static_cast<std::ptrdiff_t>(last));
      switch (shared->kind) {
      case WorksheetKind::PictureAndWord: {
        // As in MatchPage(), the fixed row count keeps the rows of a short last page as high as on
        // the others.
        const double row = area.height / static_cast<double>(k_rows_per_page);
        for (size_t i = 0; i < words.size(); ++i)
          PictureAndWordRow(page, words[i], {area.x, area.y + row * static_cast<double>(i), area.width, row});
        break;
      }
      case WorksheetKind::Match: MatchPage(page, words, MatchOrder(words.size(), page_seed), area); break;
      case WorksheetKind::ColourIn: ColourInPage(page, words.front(), area); break;
      }
    });
  }
  return document;
}
