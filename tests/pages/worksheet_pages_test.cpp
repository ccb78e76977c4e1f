/*
 * Makes worksheets and a report from fixed words and seeds and checks them as finished files.
 * Saved() turns a document into a PDF on disk, and poppler's tools, run as programs, then report
 * its pages, fonts and text or draw it. Document.Render() gives the preview without a PDF, so the
 * two ways of drawing can be compared by pixels. MatchOrder() and the choice of paper are checked
 * without any page.
 */
#include "tests/pages/page_fixture.h"
#include "tests/pages/pdf_tools.h"

#include "pages/report_pages.h"
#include "pages/worksheet_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

const std::vector<std::string> k_fruits{"Apple", "Banana", "Cherry", "Grapes"};

class WorksheetPagesTest : public ::testing::Test {
protected:
  // The name decides the file, so a second document of the same name replaces the first; the three
  // cases of the first test all write sheet.pdf. Callers may go on using the path until the
  // fixture and its directories end.
  std::filesystem::path Saved(const PageDocument& document, const std::string& name) {
    const std::filesystem::path path = directories.root() / (name + ".pdf");
    pdf_tools::Write(path, document.Pdf(TestFonts()));
    // WORDBLOOM_PAGE_SAMPLES=DIR keeps a copy of every page made, to look at.
    if (const char* keep = std::getenv("WORDBLOOM_PAGE_SAMPLES"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return path;
  }
  wb::FakeDirectories directories;
};

TEST_F(WorksheetPagesTest, PdfHasThePagesThePaperAndTheWordsWithEmbeddedSubsetFonts) {
  ASSERT_TRUE(TestFonts().valid());
  struct Case {
    WorksheetKind kind;
    Paper paper;
    // Text, as pdf_tools::Field() hands back the words pdfinfo printed.
    const char* pages;
    const char* size;
  };
  // The same four words take two, one and four pages by kind; the colouring kind gives each word
  // its own page.
  for (const Case& c : {Case{WorksheetKind::PictureAndWord, Paper::A4, "2", "595.276 x 841.89 pts (A4)"},
                        Case{WorksheetKind::Match, Paper::Letter, "1", "612 x 792 pts (letter)"},
                        Case{WorksheetKind::ColourIn, Paper::A4, "4", "595.276 x 841.89 pts (A4)"}}) {
    SCOPED_TRACE(std::string(WorksheetPages::KindName(c.kind)));
    const PageDocument document = WorksheetPages::Make({"Fruits", TestWords(k_fruits), c.kind, c.paper, 7});
    const std::filesystem::path pdf = Saved(document, "sheet");
    const std::string info = pdf_tools::Info(pdf);
    EXPECT_EQ(pdf_tools::Field(info, "Pages"), c.pages) << info;
    EXPECT_EQ(pdf_tools::Field(info, "Page size"), c.size) << info;
    EXPECT_EQ(pdf_tools::Field(info, "Title"), "Fruits - " + std::string(WorksheetPages::KindName(c.kind)));

    // Every font a subset, embedded: "emb sub" yes yes on each row below the two heading lines.
    const std::string fonts = pdf_tools::Fonts(pdf);
    EXPECT_NE(fonts.find("Andika"), std::string::npos) << fonts;
    size_t rows = 0;
    std::istringstream lines(fonts);
    std::string line;
    for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {}
    while (std::getline(lines, line)) {
      ++rows;
      EXPECT_NE(line.find("yes yes"), std::string::npos) << line;
    }
    // Without this count a table with no rows would pass the loop above, since nothing in it would
    // be checked.
    EXPECT_EQ(rows, 2u) << fonts;

    // pdftotext finds a word only if the page holds it as text; letters drawn as plain shapes
    // would be missing here.
    const std::string text = pdf_tools::Text(pdf);
    for (const std::string& word : k_fruits) EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    EXPECT_NE(text.find("Fruits"), std::string::npos);
  }
}

// The golden pictures are poppler's drawings of the first page at 20 dots an inch. A page that
// changes on purpose is drawn again with WORDBLOOM_UPDATE_GOLDEN=1 and looked at before it is
// committed.
TEST_F(WorksheetPagesTest, FirstPageLooksAsTheGoldenPictureAndThePreviewAsThePdf) {
  for (WorksheetKind kind : {WorksheetKind::PictureAndWord, WorksheetKind::Match, WorksheetKind::ColourIn}) {
    std::string name(WorksheetPages::KindName(kind));
    // The name serves for both the PDF and the golden file, so spaces and hyphens become
    // underscores: "A-b c" would give "a_b_c".
    for (char& c : name) c = c == ' ' || c == '-' ? '_' : static_cast<char>(std::tolower(c));
    SCOPED_TRACE(name);
    const PageDocument document = WorksheetPages::Make({"Fruits", TestWords(k_fruits), kind, Paper::A4, 7});
    const PictureSurface rendered = pdf_tools::Rendered(Saved(document, name), 20);
    ASSERT_TRUE(rendered);
    const std::filesystem::path golden =
        std::filesystem::path(WORDBLOOM_SOURCE_DIR) / "tests/pages/golden" / (name + ".png");
    // Written before the golden picture is read, so an updating run compares the new drawing with
    // itself.
    if (std::getenv("WORDBLOOM_UPDATE_GOLDEN")) cairo_surface_write_to_png(rendered.get(), golden.c_str());
    const PictureSurface expected(cairo_image_surface_create_from_png(golden.c_str()));
    // At 20 dpi an A4 page is about 165 by 234 pixels, so 0.01 lets some 390 of them differ by
    // more than 64 grey levels. Pictures of unequal size get 1.0 and 255 and fail both limits.
    const pdf_tools::Difference to_golden = pdf_tools::Compare(rendered, expected);
    EXPECT_LT(to_golden.differing, 0.01);
    EXPECT_LT(to_golden.mean, 3.0);

    // The preview is the same drawing on an image (20 dpi is 20 / 25.4 pixels a millimetre); at
    // this size the two smooth the dotted letters differently.
    const PictureSurface preview = document.Render(0, 20.0 / 25.4, TestFonts());
    // Compare() needs equal pixel sizes, so the preview must also round the page's width and
    // height as poppler does.
    const pdf_tools::Difference to_pdf = pdf_tools::Compare(preview, rendered);
    EXPECT_LT(to_pdf.differing, 0.06);
    EXPECT_LT(to_pdf.mean, 8.0);
  }
}

TEST_F(WorksheetPagesTest, MatchOrderLeavesNoWordBesideItsPicture) {
  for (size_t count : {1u, 2u, 3u, 5u}) {
    for (std::uint32_t seed : {1u, 2u, 99u}) {
      const std::vector<size_t> order = WorksheetPages::MatchOrder(count, seed);
      // As many distinct values as words means that no word was dropped or used twice.
      EXPECT_EQ(std::set<size_t>(order.begin(), order.end()).size(), count);
      // A single word can only stand at its own place, so a count of 1 is exempt. For two words
      // the one order that passes is 1, 0.
      for (size_t i = 0; i < count && count > 1; ++i) EXPECT_NE(order[i], i) << count << " words, seed " << seed;
      EXPECT_EQ(order, WorksheetPages::MatchOrder(count, seed));
    }
  }
}

TEST_F(WorksheetPagesTest, ColourInKeepsTheEdgesAndLeavesTheAreasWhite) {
  const PageDocument document =
      WorksheetPages::Make({"Fruits", TestWords({"Apple"}), WorksheetKind::ColourIn, Paper::A4, 1});
  // Two pixels a millimetre make A4 420 by 594, so the row walked below is number 267.
  const PictureSurface page = document.Render(0, 2.0, TestFonts());
  ASSERT_TRUE(page);
  // The picture is centred in the page's upper part; walk across its middle row.
  const int y = static_cast<int>(page.height() * 0.45);
  // Counts changes from light to dark, not dark pixels, so a line several pixels thick is one run.
  int dark_runs = 0;
  bool dark = false;
  int coloured = 0;
  for (int x = 0; x < page.width(); ++x) {
    const int grey = pdf_tools::Grey(page, x, y);
    if (grey < 100 && !dark) ++dark_runs;
    dark = grey < 100;
    // The test picture's red has a grey of about 104 and would be counted here if it stayed
    // filled. Its blue is about 86, below 100, and would join the square's two sides into one dark
    // run, leaving fewer than four.
    if (grey > 100 && grey < 230) ++coloured;
  }
  // The disc's rim and the square's two sides: four lines, and no filled colour between them.
  EXPECT_EQ(dark_runs, 4);
  // On a row of 420 pixels fewer than 21 may be mid-grey, which leaves room for the soft edges of
  // the lines.
  EXPECT_LT(coloured, page.width() / 20);
}

TEST_F(WorksheetPagesTest, AnEmptyCategoryMakesOnePageThatSaysSo) {
  const PageDocument document = WorksheetPages::Make({"My words", {}, WorksheetKind::Match, Paper::A4, 1});
  const std::string text = pdf_tools::Text(Saved(document, "empty"));
  EXPECT_EQ(document.page_count(), 1u);
  EXPECT_NE(text.find("no words yet"), std::string::npos) << text;
}

TEST_F(WorksheetPagesTest, ReportPrintsEveryWordWithItsCountsOverAsManyPagesAsItTakes) {
  ReportSheet sheet{"Mia", "03-03-2025", {}, {}};
  ReportCategory fruits{"Fruits", {}};
  // The values follow from i: Word7 has 7, 3, false, false, and Word0 has zero counts with both
  // flags true.
  for (int i = 0; i < 60; ++i) fruits.words.push_back({"Word" + std::to_string(i), i, i / 2, i % 2 == 0, i % 3 == 0});
  sheet.categories.push_back(fruits);
  // The minutes run 0, 3, 6, 9, 12 and start again, so days without play are among the 28.
  for (int day = 0; day < 28; ++day) sheet.days.push_back({std::to_string(day + 1) + "/2", day % 5 * 3});
  const std::filesystem::path pdf = Saved(ReportPages::Make(sheet, Paper::A4), "report");
  const std::string info = pdf_tools::Info(pdf);
  EXPECT_EQ(pdf_tools::Field(info, "Pages"), "2") << info;
  const std::string text = pdf_tools::Text(pdf);
  // Word0 and Word59 are the first and last rows, so rows lost at the end of the second page would
  // show.
  for (const char* expected : {"Seen and heard: Mia", "Word0", "Word59", "Minutes of play a day", "understands"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_EQ(text.find("learned"), std::string::npos);
}

TEST(PaperTest, LetterOnlyForItsOwnSize) {
  EXPECT_EQ(PaperFromMillimetres(216, 279), Paper::Letter);
  EXPECT_EQ(PaperFromMillimetres(210, 297), Paper::A4);
  // A size of zero by zero falls back to A4.
  EXPECT_EQ(PaperFromMillimetres(0, 0), Paper::A4);
}

} // namespace
