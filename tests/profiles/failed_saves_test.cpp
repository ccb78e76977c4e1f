#include "tests/profiles/profile_fixture.h"

using Entries = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

namespace {

// The store with the children "Child 1" and Mia (current), and a real way to make the saves of
// one file fail: the file is put aside and a directory of its name takes its place, so the file
// store's rename over it is refused and the save fails as a full or broken disk would fail it.
struct FailedSaveTest : wb::test::ProfileTest {
  MultiUserController* store = nullptr;

  void SetUp() override {
    ProfileTest::SetUp();
    store = &Start();
    store->OnAddNewUser("Mia", true);
    events.clear();
  }
  void Block(const std::string& name) {
    m_blocked = name;
    m_bytes = read(name);
    std::filesystem::remove(data() / name);
    std::filesystem::create_directory(data() / name);
  }
  void Unblock() {
    std::filesystem::remove(data() / m_blocked);
    write(m_blocked, m_bytes);
  }

private:
  std::string m_blocked;
  std::string m_bytes;
};

} // namespace

// A change of the list of children that cannot be saved is undone in memory and on the disk:
// nothing is announced, no child's file is created or removed, and the store goes on as before.
TEST_F(FailedSaveTest, AListChangeThatCannotBeSavedIsRolledBack) {
  struct Case {
    const char* what;
    std::function<void(MultiUserController&)> change;
  };
  const Case cases[] = {
      {"add", [](MultiUserController& s) { s.OnAddNewUser("Noah", true); }},
      {"rename the current child", [](MultiUserController& s) { s.OnEditUserDetails("Mila", "Mia"); }},
      {"rename another child", [](MultiUserController& s) { s.OnEditUserDetails("Chloe", "Child 1"); }},
      {"delete the current child", [](MultiUserController& s) { s.OnDeleteXml("Mia"); }},
      {"delete another child", [](MultiUserController& s) { s.OnDeleteXml("Child 1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string mia = read("Mia.xml");
    const std::string child = read("Child 1.xml");
    Block("UserData.xml");
    c.change(*store);
    Unblock();
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
    EXPECT_EQ(store->CurrentActiveChildName, "Mia");
    EXPECT_EQ(Preference("CurrentActiveChild"), "Mia");
    EXPECT_EQ(read("Mia.xml"), mia);
    EXPECT_EQ(read("Child 1.xml"), child);
    for (const char* name : {"Noah.xml", "Mila.xml", "Chloe.xml"}) EXPECT_FALSE(exists(name)) << name;
    // The list in memory is the list on the disk: the next save writes no half-done change.
    store->SaveAllChildDataXML();
    EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "false"}, {"Mia", "true"}}));
  }
  // Once the disk takes saves again the same change goes through.
  store->OnEditUserDetails("Mila", "Mia");
  EXPECT_EQ(store->CurrentActiveChildName, "Mila");
  EXPECT_TRUE(exists("Mila.xml"));
  EXPECT_FALSE(exists("Mia.xml"));
}

TEST_F(FailedSaveTest, AValueThatCannotBeSavedKeepsItsStoredTextAndRaisesNothing) {
  store->SetCurrentChildValue("isMusicEnabled", "0", true);
  store->SetCurrentChildValue("ModeLearnTill", "2", true);
  Block("Mia.xml");
  store->SetCurrentChildValue("isMusicEnabled", "1", true);
  store->SetCurrentChildModeValue("ModeLearnTill", "5", true);
  Unblock();
  EXPECT_EQ(store->GetCurrentChildValueInt("isMusicEnabled"), 0);
  EXPECT_EQ(store->GetCurrentChildValueInt("ModeLearnTill"), 2);
  EXPECT_TRUE(events.empty());
  store = &Restart(*store);
  EXPECT_EQ(store->GetCurrentChildValueInt("isMusicEnabled"), 0);
  EXPECT_EQ(store->GetCurrentChildValueInt("ModeLearnTill"), 2);
}

// A progress entry records something the child did: it stays in memory and reaches the disk with
// the next save that succeeds.
TEST_F(FailedSaveTest, AProgressEntryThatCannotBeSavedIsKeptForTheNextSave) {
  Block("Mia.xml");
  store->OnWriteGiftData("kite");
  Unblock();
  EXPECT_EQ(EntryCount(Stored("Mia.xml"), "GiftsData"), 0u);
  EXPECT_TRUE(store->isEnableShowCase);
  store->OnWriteGiftData("ball");
  XmlDocument mia = Stored("Mia.xml");
  ASSERT_EQ(EntryCount(mia, "GiftsData"), 2u);
  EXPECT_STREQ(mia.root().child("GiftsData").first_child().attribute("GiftName").value(), "kite");
}

// The active marks are never read, so a selection whose marks cannot be saved still stands.
TEST_F(FailedSaveTest, ASelectionWhoseMarksCannotBeSavedStillSelects) {
  Block("UserData.xml");
  store->SetCurrentActiveChild("Child 1", true);
  Unblock();
  EXPECT_EQ(events, (Names{"onLoadChildData", "onCurrentChildChange", "onVisibleModeChange"}));
  EXPECT_EQ(store->CurrentActiveChildName, "Child 1");
  store = &Restart(*store);
  EXPECT_EQ(store->CurrentActiveChildName, "Child 1");
}
