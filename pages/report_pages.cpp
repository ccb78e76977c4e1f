/*
 * Lays out the seen-and-heard report, whose category headings and word rows flow over as many
 * pages as they need, after a title, a note and a chart on the first. Make() flattens the
 * categories into one list of lines and adds a drawing function for each page, which covers one
 * run of that list. The functions share one copy of the sheet that the lines point into, so the
 * caller's sheet need not outlive Make().
 */
#include "pages/report_pages.h"

#include "engine/core/translation.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr PageColour k_heading{0.29, 0.44, 0.85};
constexpr PageColour k_text{0.15, 0.15, 0.2};
constexpr PageColour k_soft{0.4, 0.4, 0.45};
constexpr PageColour k_rule{0.8, 0.8, 0.85};
constexpr PageColour k_bar{0.36, 0.62, 0.36};
constexpr double k_row = 17.0;
constexpr double k_chart_height = 38.0 * k_points_per_mm;

// One line of the flowing part of the report: a category heading or one word's row.
struct Line {
  // Set for headings and words alike; points into the sheet that the pages share.
  const ReportCategory* category = nullptr;
  // Null marks the line as a category heading.
  const ReportWordLine* word = nullptr;
};

// y is the baseline of the row's text: the box reaches from 9 points above it to 1 below, so it
// sits level with the letters.
void Tick(PagePainter& page, double x, double y, bool ticked) {
  page.rectangle({x, y - 9.0, 10.0, 10.0}, 0.8, k_soft);
  if (ticked) {
    page.line(x + 2.0, y - 4.0, x + 4.5, y - 1.0, 1.4, k_text);
    page.line(x + 4.5, y - 1.0, x + 9.0, y - 8.0, 1.4, k_text);
  }
}

struct Columns {
  double word, seen, heard, understands, says;
};

Columns ColumnsOf(const PageRect& area) {
  return {area.x, area.x + area.width * 0.45, area.x + area.width * 0.57, area.x + area.width * 0.69,
          area.x + area.width * 0.86};
}

void ColumnHeads(PagePainter& page, const PageRect& area, double y) {
  const Columns c = ColumnsOf(area);
  const auto head = [&](const char* text, double x) {
    page.text(wb::tr(text), PageFonts::Face::Ui, 10.0, x, y, PagePainter::Align::Left, k_soft);
  };
  head(wb::tr_noop("word"), c.word);
  head(wb::tr_noop("seen"), c.seen);
  head(wb::tr_noop("heard"), c.heard);
  head(wb::tr_noop("understands"), c.understands);
  head(wb::tr_noop("says"), c.says);
  page.line(area.x, y + 4.0, area.x + area.width, y + 4.0, 0.6, k_rule);
}

void WordRow(PagePainter& page, const PageRect& area, double y, const ReportWordLine& word) {
  const Columns c = ColumnsOf(area);
  page.text(word.word, PageFonts::Face::Words, 12.0, c.word + 6.0, y, PagePainter::Align::Left, k_text);
  page.text(std::to_string(word.seen), PageFonts::Face::Ui, 11.0, c.seen, y, PagePainter::Align::Left, k_text);
  page.text(std::to_string(word.heard), PageFonts::Face::Ui, 11.0, c.heard, y, PagePainter::Align::Left, k_text);
  Tick(page, c.understands + 14.0, y, word.understands);
  Tick(page, c.says + 4.0, y, word.says);
}

// Scales the bars to the busiest day and gives each day an equal slot of the width. A day without
// play keeps its slot but gets no bar and no figure.
void Chart(PagePainter& page, const std::vector<ReportDay>& days, const PageRect& box) {
  page.text(wb::tr("Minutes of play a day"), PageFonts::Face::Ui, 12.0, box.x, box.y + 12.0, PagePainter::Align::Left,
            k_text);
  // Of the 40 points taken off, 22 lie above the bars for the title and 18 below for the names of
  // the days.
  const PageRect bars{box.x, box.y + 22.0, box.width, box.height - 40.0};
  page.line(bars.x, bars.y + bars.height, bars.x + bars.width, bars.y + bars.height, 0.6, k_rule);
  if (days.empty()) return;
  // Starts at 1 so that a run of days without play does not divide by zero.
  int most = 1;
  for (const ReportDay& day : days) most = std::max(most, day.minutes);
  const double slot = bars.width / static_cast<double>(days.size());
  for (size_t i = 0; i < days.size(); ++i) {
    const double x = bars.x + slot * static_cast<double>(i);
    // The product is already a double, so nothing is cut off by integer division: 15 minutes with
    // a most of 30 gives half the height.
    const double height = bars.height * days[i].minutes / most;
    if (days[i].minutes > 0) {
      // The bar fills the middle 70% of its slot, which leaves 15% free on each side. It grows
      // upwards, so its top is the base line less its height.
      page.fill({x + slot * 0.15, bars.y + bars.height - height, slot * 0.7, height}, k_bar);
      page.text(std::to_string(days[i].minutes), PageFonts::Face::Ui, 7.0, x + slot / 2,
                bars.y + bars.height - height - 2.0, PagePainter::Align::Centre, k_soft);
    }
    // Every seventh day named, the last one too: the rest would crowd.
    if (i % 7 == 0 || i + 1 == days.size())
      page.text(days[i].label, PageFonts::Face::Ui, 7.0, x + slot / 2, bars.y + bars.height + 10.0,
                PagePainter::Align::Centre, k_soft);
  }
}

} // namespace

PageDocument ReportPages::Make(const ReportSheet& sheet, Paper paper) {
  PageDocument document(paper, wb::tr_format("Seen and heard - {}", sheet.child));
  // Copied before the lines are built, since they hold pointers into it. Each page function keeps
  // the copy alive along with its lines.
  auto shared = std::make_shared<const ReportSheet>(sheet);
  std::vector<Line> lines;
  for (const ReportCategory& category : shared->categories) {
    // A category without words gets no heading, so lines is empty when there is no word at all,
    // and the page says so.
    if (category.words.empty()) continue;
    lines.push_back({&category, nullptr});
    for (const ReportWordLine& word : category.words) lines.push_back({&category, &word});
  }
  const PageRect content = PagePainter::ContentOf(SizeOf(paper));
  const double header = 30.0 + k_chart_height + 24.0;
  const auto rows_on = [&](bool first) {
    // Part of a row is cut off. A later page on A4 has 785.2 points less 20 for the column heads,
    // which gives 45 rows of 17.
    return static_cast<size_t>((content.height - (first ? header : 20.0)) / k_row);
  };
  size_t at = 0;
  bool first = true;
  // The body runs at least once, so a report without words still gets a page with its title and
  // chart.
  do {
    // The last page takes what is left. rows_on() has to give at least 1, or at would stand still
    // and the loop would not end.
    const size_t count = std::min(rows_on(first), lines.size() - at);
    // Everything is captured by value, because at and first change for the next page while this
    // function keeps its own run.
    document.add_page([shared, lines, at, count, first, header](PagePainter& page) {
      const PageRect area = page.content();
      double y = area.y;
      if (first) {
        page.text(wb::tr_format("Seen and heard: {}", shared->child), PageFonts::Face::Ui, 18.0, area.x, y + 18.0,
                  PagePainter::Align::Left, k_heading);
        page.text(wb::tr_format("Made on {}. Seen: times a card was shown. Heard: times its word was spoken while "
                                "it was shown.",
                                shared->madeOn),
                  PageFonts::Face::Ui, 9.0, area.x, y + 32.0, PagePainter::Align::Left, k_soft);
        Chart(page, shared->days, {area.x, y + 40.0, area.width, k_chart_height});
        y += header;
      }
      ColumnHeads(page, area, y + 8.0);
      y += 20.0;
      for (size_t i = at; i < at + count; ++i) {
        // Moved down before drawing, as y is a baseline and the row's text stands above it.
        y += k_row;
        if (lines[i].word)
          WordRow(page, area, y, *lines[i].word);
        else
          page.text(lines[i].category->name, PageFonts::Face::Ui, 12.0, area.x, y, PagePainter::Align::Left, k_heading);
      }
      if (lines.empty())
        page.text(wb::tr("Nothing has been counted yet."), PageFonts::Face::Ui, 12.0, area.x, y + k_row,
                  PagePainter::Align::Left, k_text);
    });
    at += count;
    first = false;
  } while (at < lines.size());
  return document;
}
