/*
 * Presses the buttons of the worksheet maker and the report card and checks what comes out: jobs
 * at the test printer, files in the documents folder, texts on the screen and counts in the stored
 * profile. The printer and the folder belong to app.platform, so a test can choose the printer's
 * outcome and read results back without a device. The report card's counts are written through
 * WordReport before the screen opens.
 */
#include "learning/category_controller.h"
#include "parents/report_card.h"
#include "parents/worksheet_maker.h"
#include "profiles/profile_documents.h"
#include "profiles/word_report.h"
#include "tests/parents/parents_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using wb::Object;
using wb::test::ParentsTest;

// The worksheet maker and the report card as a parent uses them: choices pressed, pages printed
// to the test printer and saved into the test's documents folder.
class PageScreensTest : public ParentsTest {
protected:
  // Sorted because a directory is listed in no fixed order. With the error code, a folder that
  // cannot be opened gives an empty list instead of an exception.
  std::vector<std::string> saved_files() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(app.platform.saved_documents.folder(), error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(PageScreensTest, AWorksheetOfFruitsIsPrintedAndSavedWithoutReplacingTheFirst) {
  ASSERT_NE(open("Worksheets"), nullptr);
  const std::string panel = "Main/UICanvas/Worksheets/Panel/";
  EXPECT_EQ(text_of(panel + "Categories/Category_5/Text"), "Fruits");
  press(panel + "Categories/Category_5");
  press(panel + "Kinds/Kind-2");
  auto* preview = any(panel + "PreviewFrame/Preview")->get_component<wb::Image>();
  ASSERT_TRUE(preview->picture().is_valid());
  EXPECT_LT(preview->picture().width(), preview->picture().height()) << "a page stands upright";

  press(panel + "btn_Print");
  ASSERT_EQ(app.platform.printer.jobs().size(), 1u);
  const auto& job = app.platform.printer.jobs()[0];
  EXPECT_EQ(job.title, "Fruits - Match");
  // Fatal, since the next check reads the first four bytes.
  ASSERT_GT(job.pdf.size(), 4u);
  EXPECT_EQ(std::string(job.pdf.begin(), job.pdf.begin() + 4), "%PDF");
  EXPECT_EQ(text_of(panel + "txtMessage"), "Sent to the printer Test printer.");

  app.platform.printer.set_outcome(wb::Printer::Outcome::NoPrinter);
  press(panel + "btn_Print");
  EXPECT_EQ(text_of(panel + "txtMessage"), "No printer is set up on this device.");

  press(panel + "btn_Save");
  press(panel + "btn_Save");
  // The second save takes a new name and leaves the first file alone. "(2)" sorts first because a
  // space comes before a dot.
  EXPECT_EQ(saved_files(), (std::vector<std::string>{"Fruits - Match (2).pdf", "Fruits - Match.pdf"}));
  EXPECT_NE(text_of(panel + "txtMessage").find("Fruits - Match (2).pdf"), std::string::npos);
}

TEST_F(PageScreensTest, TheFamilysOwnWordsAreOfferedOnlyWhileThereAreSome) {
  const std::string button = "Main/UICanvas/Worksheets/Panel/Categories/Category_11";
  ASSERT_NE(open("Worksheets"), nullptr);
  // The button is in the scene even without words, so the test is whether it is shown. The null
  // check comes first because the next line uses the object.
  ASSERT_NE(any(button), nullptr);
  EXPECT_FALSE(any(button)->active_in_hierarchy());
  // The screen is closed and opened again below, so that it meets the new words on opening.
  back_key();
  app.seconds(0.8);

  FamilyWords& words = CategoryController::Instance()->OurWords();
  ASSERT_TRUE(words.AddWord("Grandma"));
  ASSERT_TRUE(words.AddWord("Grandpa"));
  ASSERT_NE(open("Worksheets"), nullptr);
  ASSERT_TRUE(any(button)->active_in_hierarchy());
  EXPECT_EQ(text_of(button + "/Text"), "Our words");
  press(button);
  press("Main/UICanvas/Worksheets/Panel/btn_Save");
  // No kind was pressed, so the file name shows the one the screen starts with.
  EXPECT_EQ(saved_files(), std::vector<std::string>{"Our words - Picture and word.pdf"});
}

TEST_F(PageScreensTest, TheReportCardShowsTheCountsKeepsTheTicksAndClearsOnlyWhenConfirmed) {
  // Category 5 is Fruits. It is set before opening because the card picks its first category from
  // it.
  GameUIController::Instance()->SelectCategogyId = 5;
  WordReport::CountSeen("Fruits", "Apple", 200);
  WordReport::CountSeen("Fruits", "Apple", 200);
  WordReport::CountHeard("Fruits", "Apple");
  ASSERT_NE(open("ReportCard"), nullptr);
  const std::string panel = "Main/UICanvas/ReportCard/Panel/";
  // rfind from position 0 tests for a prefix, so text after the name does not matter.
  EXPECT_EQ(text_of(panel + "txtCategory").rfind("Fruits", 0), 0u) << "opens on the category played last";
  EXPECT_EQ(text_of(panel + "Rows/Apple/txt_Seen"), "2");
  EXPECT_EQ(text_of(panel + "Rows/Apple/txt_Heard"), "1");

  EXPECT_FALSE(any(panel + "Rows/Apple/btn_Says/Check")->active_self());
  press(panel + "Rows/Apple/btn_Says");
  EXPECT_TRUE(any(panel + "Rows/Apple/btn_Says/Check")->active_self());
  EXPECT_TRUE(WordReport::Find("Fruits", "Apple")->says);
  // The two ticks are stored apart: pressing one must leave the other as it was.
  EXPECT_FALSE(WordReport::Find("Fruits", "Apple")->understands);

  press(panel + "btn_Print");
  ASSERT_EQ(app.platform.printer.jobs().size(), 1u);
  EXPECT_EQ(app.platform.printer.jobs()[0].title, "Seen and heard - Child 1");

  // Clear just asks. The counts must outlast No and go with Yes.
  press(panel + "btn_Clear");
  EXPECT_TRUE(any(panel + "ConfirmClear")->active_self());
  press(panel + "ConfirmClear/btn_No");
  EXPECT_FALSE(any(panel + "ConfirmClear")->active_self());
  EXPECT_TRUE(WordReport::Find("Fruits", "Apple"));

  press(panel + "btn_Clear");
  press(panel + "ConfirmClear/btn_Yes");
  EXPECT_FALSE(WordReport::Find("Fruits", "Apple"));
  EXPECT_EQ(text_of(panel + "Rows/Apple/txt_Seen"), "0");
  // Read from the stored document, so the clearing must have been written out. The whole words
  // section is gone, not just emptied.
  XmlDocument stored = ProfileDocuments::ReadStored("Child 1.xml");
  EXPECT_FALSE(stored.root().child(WordReport::k_words_section));
}
