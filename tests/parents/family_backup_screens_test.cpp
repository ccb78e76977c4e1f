// The backup and restore screens as a parent uses them where the desktop has a file chooser: the
// backup written where the chooser says (or nothing, when it is cancelled), openable with the
// passphrase the screen offered; a restore from a file chosen or dropped on the window.
#include "parents/family_backup_screen.h"
#include "parents/family_restore_screen.h"
#include "storage/family_backup.h"
#include "tests/parents/parents_fixture.h"

#include "engine/platform/platform.h"
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

using wb::Object;
using wb::test::ParentsTest;

namespace {

// A chooser that answers every request with the path the test gives it, and keeps the requests.
class AnsweringChooser final : public wb::FileChooser {
public:
  // Both point at the fixture's fields, because the platform owns the chooser once it is
  // installed. They must be set before the first choose().
  std::vector<wb::FileChoice>* requests = nullptr;
  std::optional<std::filesystem::path>* answer = nullptr;
  bool available() const override { return true; }
  void choose(const wb::FileChoice& request, Done done) override {
    requests->push_back(request);
    // Answers before choose() returns, so a test can look at the screen right after the press. An
    // empty answer stands for a cancelled chooser.
    done(*answer);
  }
};

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

class FamilyBackupScreensTest : public ParentsTest {
protected:
  void SetUp() override {
    ParentsTest::SetUp();
    auto chooser = std::make_unique<AnsweringChooser>();
    // The pointers are set while the test still holds the chooser; the move below gives it away.
    chooser->requests = &requests;
    chooser->answer = &answer;
    wb::Platform::set_file_chooser(std::move(chooser));
    folder = app.platform.saved_documents.folder();
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // Taken out before the base class tears down, so that no chooser pointing into this fixture
    // outlives it.
    wb::Platform::set_file_chooser(nullptr);
    ParentsTest::TearDown();
  }
  void type_into(const std::string& path, const std::string& text) {
    any(path)->get_component<wb::InputField>()->set_text(text);
  }

  std::vector<wb::FileChoice> requests;
  // Empty until a test fills it, so the first request is cancelled unless a path was set.
  std::optional<std::filesystem::path> answer;
  std::filesystem::path folder;
};

TEST_F(FamilyBackupScreensTest, TheBackupGoesWhereTheChooserSaysAndOpensWithTheOfferedPassphrase) {
  MultiUserController::Instance()->OnAddNewUser("Mia", false);
  ASSERT_NE(open("FamilyBackup"), nullptr);
  const std::string panel = "Main/UICanvas/FamilyBackup/Panel/";
  // Kept now, because the passphrase is needed to open the file and the screen blanks it at the
  // end of the test.
  const std::string offered = text_of(panel + "Offered/txtPassphrase");
  // Four spaces: the passphrase is five words.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), ' '), 4) << offered;

  // Cancelled: nothing is written, and the parent is told.
  press(panel + "btn_Save");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].save);
  EXPECT_EQ(requests[0].suggested_name, FamilyBackupScreen::FileName());
  EXPECT_EQ(text_of(panel + "txtMessage"), FamilyBackupScreen::k_nothing_chosen);

  answer = folder / "our family.wbbackup";
  press(panel + "btn_Save");
  const std::string file = read_file(*answer);
  // Opened with the text read off the screen, which proves that the words shown to the parent are
  // the ones that sealed the file.
  wb::Result<BackupContents> opened = FamilyBackup::Open(file, offered);
  ASSERT_TRUE(opened) << opened.error().text();
  // Child 1 was there from the start and Mia was added above.
  ASSERT_EQ(opened.value().children.size(), 2u);
  EXPECT_EQ(opened.value().children[1].name, "Mia");
  EXPECT_NE(text_of(panel + "txtMessage").find("our family.wbbackup"), std::string::npos);
  // Masks out the one bit that lets other users of the machine read the file; it must be unset.
  EXPECT_EQ(std::filesystem::status(*answer).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  // Once the parent takes their own, the offered words leave the screen.
  press(panel + "Choice/btn_Own");
  EXPECT_EQ(text_of(panel + "Offered/txtPassphrase"), "");
}

TEST_F(FamilyBackupScreensTest, ARestoreTakesAFileDroppedOrChosenAndAsksAboutATakenName) {
  // Child 1 is already on this device and Leo is not, so one restore meets both a taken and a free
  // name.
  BackupContents contents{"test", "now", {{"Child 1", "<ChildUser/>"}, {"Leo", "<ChildUser/>"}}};
  wb::Result<std::string> sealed =
      FamilyBackup::Seal(contents, "a long passphrase", KdfParameters::CheapForTestsOnly());
  ASSERT_TRUE(sealed);
  const std::filesystem::path file = folder / "from the other tablet.wbbackup";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // screen looks at it.
  std::ofstream(file, std::ios::binary) << sealed.value();

  ASSERT_NE(open("FamilyRestore"), nullptr);
  const std::string panel = "Main/UICanvas/FamilyRestore/Panel/";
  EXPECT_TRUE(any(panel + "btn_Choose")->active_self()) << "shown where a chooser exists";
  wb::Platform::file_dropped().raise(file);
  EXPECT_EQ(any(panel + "PathField")->get_component<wb::InputField>()->text(), file.string());
  EXPECT_EQ(text_of(panel + "txtMessage"),
            "from the other tablet.wbbackup is ready: type its passphrase, then Restore.");

  // Emptied so that the path found below can only have come from the chooser, not from the drop.
  type_into(panel + "PathField", "");
  answer = file;
  press(panel + "btn_Choose");
  // Still one request in all: the dropped file did not open the chooser.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].save);
  EXPECT_EQ(any(panel + "PathField")->get_component<wb::InputField>()->text(), file.string());

  // Pressed with a file but no passphrase, which gets its own message.
  press(panel + "btn_Restore");
  EXPECT_EQ(text_of(panel + "txtMessage"), FamilyRestoreScreen::k_no_passphrase);
  type_into(panel + "PassphraseField", "a long passphrase");
  press(panel + "btn_Restore");
  ASSERT_TRUE(any(panel + "NameTaken")->active_self());
  EXPECT_EQ(MultiUserController::Instance()->CheckUsersCount(), 1) << "nothing is written while the parent is asked";
  press(panel + "NameTaken/btn_AddAs");
  EXPECT_FALSE(any(panel + "NameTaken")->active_self());
  // The taken name gets a number, so Child 1 becomes "Child 1 2" beside the child already there;
  // Leo keeps his name.
  EXPECT_EQ(text_of(panel + "txtMessage"), "Restored: Child 1 2, Leo.");
  EXPECT_EQ(MultiUserController::Instance()->LoadCreatedUserDataFromAddUser(),
            (std::vector<std::string>{"Child 1", "Child 1 2", "Leo"}));
  // The passphrase does not stay in its field once the restore is done.
  EXPECT_EQ(any(panel + "PassphraseField")->get_component<wb::InputField>()->text(), "");

  // A path where no file is.
  type_into(panel + "PathField", (folder / "nothing here").string());
  // Typed again, as the restore emptied the field; the message below is then about the path and
  // not a missing passphrase.
  type_into(panel + "PassphraseField", "a long passphrase");
  press(panel + "btn_Restore");
  EXPECT_EQ(text_of(panel + "txtMessage"), FamilyRestoreScreen::k_not_a_file);
}
