// The disk refuses one step of a save, as a broken or full disk does: the old file stays whole, no
// temporary file is left, the failure reaches the store and its log, the app goes on, and the same
// save succeeds once the disk takes writes again.
#include "engine/platform/private_files.h"
#include "engine/testing/faulty_file_operations.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_pictures.h"
#include "storage/family_words.h"
#include "storage/stored_preferences.h"
#include "tests/profiles/profile_fixture.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace wb::test {
namespace {

using Kind = FaultyFileOperations::Kind;

struct Fault {
  Kind kind;
  int error;
  // Calls of that kind that still succeed first: a write that fails after its first piece.
  int after = 0;
  std::string describe() const {
    return std::string(FaultyFileOperations::name_of(kind)) + " fails with " + std::strerror(error) +
           (after ? " after " + std::to_string(after) + " calls" : "");
  }
};

std::vector<Fault> every_fault() {
  std::vector<Fault> faults;
  for (Kind kind : {Kind::CreateUnique, Kind::ChangeMode, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename})
    for (int error : {EIO, ENOSPC}) faults.push_back({kind, error});
  faults.push_back({Kind::Write, ENOSPC, 1});
  faults.push_back({Kind::Write, EIO, 3});
  return faults;
}

struct InjectedErrorTest : ProfileTest {
  MultiUserController* store = nullptr;
  LogCapture log;
  int injected = 0;

  void SetUp() override {
    ProfileTest::SetUp();
    store = &Start();
    store->OnAddNewUser("Mia", true);
    for (int n = 0; n < 10; ++n) store->OnWriteReportData("1 + " + std::to_string(n), "CommonWords", n);
    store->SetCurrentChildValue("isMusicEnabled", "0", true);
    ASSERT_TRUE(app.engine->preferences().save());
  }
  void TearDown() override {
    std::cout << "[ figures ] " << injected << " injected errors\n";
    ProfileTest::TearDown();
  }

  // Runs `save` with `fault` in place, in pieces of 16 bytes; the files named stay as they were, no
  // temporary file is left and (unless the test reads the failure itself) the log says why. Then
  // the fault is healed.
  void WithFault(const Fault& fault, const std::vector<std::string>& kept, const std::function<void()>& save,
                 bool logged = true) {
    std::vector<std::string> before;
    for (const std::string& name : kept) before.push_back(read(name));
    log.clear();
    {
      FaultyFileOperations files;
      files.limit_writes_to(16);
      files.fail(fault.kind, fault.error, fault.after);
      save();
      injected += files.injected_failures();
      EXPECT_GT(files.injected_failures(), 0) << "the save never reached the failing step";
    }
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(read(kept[i]), before[i]) << kept[i];
    for (const auto& entry : std::filesystem::directory_iterator(data()))
      EXPECT_EQ(entry.path().filename().string().find(k_temporary_file_infix), std::string::npos) << entry.path();
    if (logged) {
      EXPECT_TRUE(log.contains(std::strerror(fault.error), LogLevel::Error)) << "the reason reaches the log";
    }
  }
};

TEST_F(InjectedErrorTest, AChildsValueThatCannotBeSavedKeepsTheOldDocumentUntilTheDiskTakesIt) {
  for (const Fault& fault : every_fault()) {
    SCOPED_TRACE(fault.describe());
    WithFault(fault, {"Mia.xml"}, [&] { store->SetCurrentChildValue("isMusicEnabled", "1", true); });
    EXPECT_TRUE(log.contains("'isMusicEnabled' of 'Mia' keeps its stored value", LogLevel::Error));
    EXPECT_EQ(store->GetCurrentChildValueInt("isMusicEnabled"), 0) << "the store answers what the disk holds";
    store->SetCurrentChildValue("isMusicEnabled", "1", true);
    EXPECT_STREQ(Stored("Mia.xml").root().child("Prefference").child("isMusicEnabled").attribute("Value").value(), "1");
    EXPECT_EQ(EntryCount(Stored("Mia.xml"), "ReportData"), 10u);
    store->SetCurrentChildValue("isMusicEnabled", "0", true);
  }
  store = &Restart(*store);
  EXPECT_EQ(store->GetCurrentChildValueInt("isMusicEnabled"), 0);
}

TEST_F(InjectedErrorTest, AChildThatCannotBeAddedLeavesTheListAsItWasUntilTheDiskTakesIt) {
  for (const Fault& fault : every_fault()) {
    SCOPED_TRACE(fault.describe());
    WithFault(fault, {"UserData.xml", "Mia.xml"}, [&] { store->OnAddNewUser("Noah", true); });
    EXPECT_TRUE(log.contains("child 'Noah' not added", LogLevel::Error));
    EXPECT_FALSE(exists("Noah.xml"));
    EXPECT_EQ(store->CurrentActiveChildName, "Mia");
    EXPECT_EQ(store->CheckUsersCount(), 2);
    store->OnAddNewUser("Noah", true);
    EXPECT_EQ(StoredEntries().back(), (std::pair<std::string, std::string>{"Noah", "true"}));
    EXPECT_TRUE(Stored("Noah.xml"));
    store->OnDeleteXml("Noah");
    store->SetCurrentActiveChild("Mia", true);
  }
  store = &Restart(*store);
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
  EXPECT_EQ(EntryCount(Stored("Mia.xml"), "ReportData"), 10u);
}

TEST_F(InjectedErrorTest, PreferencesThatCannotBeSavedKeepTheOldFileAndTheChangesUntilTheDiskTakesThem) {
  PreferenceStore& preferences = app.engine->preferences();
  const std::string file(PreferenceStore::k_file_name);
  for (const Fault& fault : every_fault()) {
    SCOPED_TRACE(fault.describe());
    WithFault(fault, {file}, [&] {
      StoredPreferences::Set(StoredPreferences::SelectChildName, "Child 1");
      StoredPreferences::Save();
    });
    EXPECT_TRUE(log.contains("preferences: not saved", LogLevel::Error));
    EXPECT_TRUE(preferences.has_unsaved_changes()) << "the change waits for the next save";
    WithFault(
        fault, {file},
        [&] {
          Result<void> saved = preferences.save();
          ASSERT_FALSE(saved);
          EXPECT_NE(saved.error().text().find(std::strerror(fault.error)), std::string::npos) << saved.error().text();
        },
        false);
    StoredPreferences::Save();
    EXPECT_FALSE(preferences.has_unsaved_changes());
    EXPECT_EQ(PreferenceStore(data()).get_text("SelectChildName", "(absent)"), "Child 1");
    StoredPreferences::Set(StoredPreferences::SelectChildName, "");
    StoredPreferences::Save();
  }
}

// On a first start the key is stored before any document: while it cannot be, no document is
// written (it could never be read again), and the first save after the disk takes writes again
// stores the key and the document together.
TEST_F(InjectedErrorTest, AKeyThatCannotBeStoredWritesNoDocumentUntilTheDiskTakesIt) {
  Stop(*store);
  for (const Fault& fault : every_fault()) {
    // The key is written in one piece.
    if (fault.after > 0) continue;
    SCOPED_TRACE(fault.describe());
    for (const auto& entry : std::filesystem::directory_iterator(data())) std::filesystem::remove(entry.path());
    CipherKeySetting::Forget();
    WithFault(fault, {}, [&] { store = &Start(); });
    EXPECT_TRUE(log.contains("cipher key", LogLevel::Error));
    for (const auto& entry : std::filesystem::directory_iterator(data()))
      EXPECT_FALSE(entry.path().filename().string().ends_with(".xml")) << entry.path();
    EXPECT_EQ(store->CurrentActiveChildName, "Child 1") << "the app goes on with the templates";
    store->SetCurrentChildValue("isSoundEnabled", "1", true);
    EXPECT_TRUE(exists(std::string(CipherKeySetting::k_key_file_name)));
    EXPECT_STREQ(Stored("Child 1.xml").root().child("Prefference").child("isSoundEnabled").attribute("Value").value(),
                 "1");
    Stop(*store);
  }
}

// A change of the family's own words that the disk refuses changes nothing: the index and the
// word's picture stay, no file is left over in their folder, the parent is told it was not saved,
// and the same change is saved once the disk takes writes again.
TEST_F(InjectedErrorTest, AChangeOfTheFamilysWordsThatCannotBeSavedChangesNothingUntilTheDiskTakesIt) {
  auto picture = [](std::uint8_t shade) { return *Picture::from_png("test", one_pixel_png(shade)); };
  FamilyWords words(data());
  words.Load();
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  const std::map<std::string, std::string> backup = {
      {FamilyWords::k_backup_index,
       "<OurWords><Word category=\"Our words\" name=\"Grandma\" picture=\"0.png\"/></OurWords>"},
      {"0.png", std::string(reinterpret_cast<const char*>(one_pixel_png(5).data()), one_pixel_png(5).size())}};
  struct Change {
    const char* what;
    std::function<Result<void>()> save;
    std::function<void()> undo;
  };
  const Change changes[] = {
      {"a photo", [&] { return words.SetPicture("Domestic Animals", "Dog", picture(2)); },
       [&] { ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1))); }},
      {"a new word", [&] { return words.AddWord("Grandma"); }, [&] { ASSERT_TRUE(words.Reset("Grandma")); }},
      {"words restored from a backup", [&] { return words.RestoreFiles(backup); },
       [&] { ASSERT_TRUE(words.Reset("Grandma")); }},
  };
  const std::string folder = FamilyWords::k_folder;
  for (const Change& change : changes) {
    for (const Fault& fault : every_fault()) {
      SCOPED_TRACE(std::string(change.what) + ": " + fault.describe());
      const std::vector<std::string> kept = {folder + "/" + FamilyWords::k_index_file,
                                             folder + "/" + words.Find("Dog")->picture};
      WithFault(
          fault, kept,
          [&] {
            Result<void> saved = change.save();
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error().message, FamilyWords::k_not_saved);
          },
          false);
      EXPECT_TRUE(log.contains(std::strerror(fault.error), LogLevel::Warning)) << "the reason reaches the log";
      size_t files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(data() / folder)) {
        EXPECT_EQ(entry.path().filename().string().find(k_temporary_file_infix), std::string::npos) << entry.path();
        ++files;
      }
      EXPECT_EQ(files, 2u) << "only the index and Dog's picture";
      FamilyWords reread(data());
      reread.Load();
      EXPECT_EQ(reread.Words().size(), 1u);
      EXPECT_EQ(reread.PictureOf("Dog")->bytes(), one_pixel_png(1));
      ASSERT_TRUE(change.save());
      change.undo();
    }
  }
}

} // namespace
} // namespace wb::test
