#include "tests/profiles/profile_fixture.h"

#include "engine/testing/faulty_file_operations.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/power_cut_model.h"
#include "storage/data_encryptor.h"

namespace wb::test {
namespace {

using Names = std::vector<std::string>;

TEST_F(ProfileTest, ARenameOntoAStrayFileKeepsThatFileAside) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.OnWriteGiftData("Balloon");
  write("Mila.xml", "a document of nobody's");
  wb::LogCapture log;
  store.OnEditUserDetails("Mila", "Mia");
  EXPECT_EQ(read("Mila.xml.corrupt"), "a document of nobody's");
  EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mila"}));
  EXPECT_EQ(store.CurrentActiveChildName, "Mila");
  EXPECT_EQ(EntryCount(Stored("Mila.xml"), "GiftsData"), 1u) << "Mia's progress moved to Mila";
  EXPECT_FALSE(exists("Mia.xml"));
  EXPECT_TRUE(log.contains("Mila.xml", wb::LogLevel::Warning));
}

TEST_F(ProfileTest, ARenameOntoAnotherChildsNameIsRefused) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.OnAddNewUser("Zoe", false);
  const std::string zoe = read("Zoe.xml");
  events.clear();
  store.OnEditUserDetails("Zoe", "Mia");
  EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia", "Zoe"}));
  EXPECT_EQ(read("Zoe.xml"), zoe);
  EXPECT_TRUE(exists("Mia.xml"));
  EXPECT_TRUE(events.empty());
}

// The children a list names, from the bytes of one of its saved versions.
size_t EntriesIn(const std::string& stored) {
  pugi::xml_document list;
  list.load_string(DataEncryptor::Decrypt(stored).c_str());
  auto entries = list.document_element().children("StudentName");
  return static_cast<size_t>(std::distance(entries.begin(), entries.end()));
}

// The list of children is made again while child documents are on the disk: a missing list, and
// one that cannot be read. The list is written only whole: a start cut short after a save of a
// partial list would leave a list that the next start takes as it is, without the others.
TEST_F(ProfileTest, AListMadeAgainListsTheChildDocumentsOnTheDisk) {
  struct Case {
    const char* what;
    bool keep_default_file;
    Names listed;
  };
  for (const Case& c : {Case{"the default child's file is there", true, {"Ada", "Child 1", "Mia"}},
                        Case{"the default child is new", false, {"Child 1", "Ada", "Mia"}}}) {
    for (bool unreadable : {false, true}) {
      std::filesystem::remove_all(data());
      std::filesystem::create_directories(data());
      MultiUserController* store = &Start();
      store->OnAddNewUser("Mia", true);
      store->OnAddNewUser("Ada", true);
      store->OnWriteGiftData("Balloon");
      Stop(*store);
      if (unreadable)
        write("UserData.xml", "not a document");
      else
        std::filesystem::remove(data() / "UserData.xml");
      if (!c.keep_default_file) std::filesystem::remove(data() / "Child 1.xml");
      write("notes.txt", "not a child");
      write("Bad_Name.xml", "not a child name");
      {
        FaultyFileOperations files;
        PowerCutModel disk;
        files.attach(&disk);
        store = &Start();
        for (const auto& [file, bytes] : disk.versions()) {
          if (file.filename() != "UserData.xml") continue;
          EXPECT_EQ(EntriesIn(bytes), c.listed.size()) << c.what;
        }
      }
      EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), c.listed) << c.what << (unreadable ? ", unreadable" : "");
      EXPECT_EQ(StoredEntries().size(), c.listed.size()) << c.what;
      EXPECT_EQ(store->CurrentActiveChildName, "Child 1") << c.what;
      store->SetCurrentActiveChild("Ada", true);
      EXPECT_EQ(EntryCount(Stored("Ada.xml"), "GiftsData"), 1u) << c.what << ": Ada's progress is kept";
      Stop(*store);
    }
  }
}

} // namespace
} // namespace wb::test
