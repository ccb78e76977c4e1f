/*
 * Runs the store of children on real files through the fixture and compares what it answers with
 * the stored documents, the preferences and the recorded events. The tests go from the first start
 * through adding, renaming, deleting and selecting children to single values and the end of the
 * app. Events and saves pile up in the fixture from the start on, so a test that checks exact
 * events or saves clears the record just before the step it looks at.
 */
#include "tests/profiles/profile_fixture.h"

using wb::test::ProfileTest;
using Entries = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::string>;

namespace {
// The events of a full selection in their order; adding a child and selecting the current one
// again must both raise exactly these.
const Names k_add_events{"onLoadChildData", "onCurrentChildChange", "onVisibleModeChange"};
}

TEST_F(ProfileTest, FirstStartMakesTheAllChildrenDocumentAndChildOneFromTheTemplates) {
  MultiUserController& store = Start();
  EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "true"}}));
  ASSERT_TRUE(Stored("Child 1.xml"));
  EXPECT_EQ(XMLParser::ToText(*Stored("Child 1.xml")), TemplateText(MultiUserController::k_child_template));
  EXPECT_EQ(Preference("CurrentActiveChild"), "Child 1");
  EXPECT_EQ(Preference("SelectChildName"), "");
  EXPECT_EQ(Preference("LastOpenedDate"), "3/3/2025 2:05:09 PM");
  EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), Names{"Child 1"});
  EXPECT_EQ(store.CheckUsersCount(), 1);
  EXPECT_EQ(store.CurrentActiveChildName, "Child 1");
  EXPECT_EQ(store.currentUser_XML_Name, "Child 1.xml");
  EXPECT_FALSE(store.isLoadFirstTime);
  EXPECT_FALSE(store.isEnableShowCase);
  // Start-up selects the default child without the "before a change" event.
  EXPECT_EQ(events, (Names{"onCurrentChildChange", "onVisibleModeChange"}));
  // The new child's document is written exactly once, while the list may be saved more than once
  // during a start, so only a lower bound is checked for it.
  EXPECT_EQ(SavesOf("Child 1.xml"), 1u);
  EXPECT_GE(SavesOf("UserData.xml"), 1u);
}

TEST_F(ProfileTest, TheCurrentChildAndItsValuesSurviveARestart) {
  MultiUserController* store = &Start();
  store->OnAddNewUser("Mia", true);
  store->SetCurrentChildValue("isMusicEnabled", "1", true);
  store = &Restart(*store);
  EXPECT_EQ(store->CurrentActiveChildName, "Mia");
  EXPECT_EQ(store->GetCurrentChildValueInt("isMusicEnabled"), 1);
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
  // The add above raised events and nothing here clears them, so this check relies on Restart
  // emptying the record before the new store starts.
  EXPECT_TRUE(events.empty()) << "a restart changes no child";
}

TEST_F(ProfileTest, AddingAChildAppendsSelectsAndMarksIt) {
  MultiUserController& store = Start();
  events.clear();
  store.OnAddNewUser("Mia", true);
  EXPECT_EQ(events, k_add_events);
  EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "false"}, {"Mia", "true"}}));
  ASSERT_TRUE(Stored("Mia.xml"));
  EXPECT_EQ(XMLParser::ToText(*Stored("Mia.xml")), TemplateText(MultiUserController::k_child_template));
  EXPECT_EQ(store.CurrentActiveChildName, "Mia");
  EXPECT_EQ(Preference("CurrentActiveChild"), "Mia");
  EXPECT_EQ(store.CheckUsersCount(), 2);
}

// A child's file is its name plus ".xml", so a child called "UserData" would share the file of the
// list itself. The whole name is compared: "Child" is free although "Child 1" exists.
TEST_F(ProfileTest, DuplicateTestIgnoresLetterCaseAndRefusesTheAllChildrenName) {
  MultiUserController& store = Start();
  struct Case {
    const char* name;
    bool taken;
  };
  for (Case c : {Case{"Child 1", true}, Case{"child 1", true}, Case{"CHILD 1", true}, Case{"Child 2", false},
                 Case{"Child", false}, Case{"UserData", true}, Case{"userdata", true}, Case{"USERDATA", true}})
    EXPECT_EQ(store.IsStudentAddAlready(c.name), c.taken) << c.name;
}

TEST_F(ProfileTest, ANameThatIsNotAPlainChildNameNeverBecomesAFile) {
  MultiUserController& store = Start();
  std::string users_before = read("UserData.xml");
  events.clear();
  // Each name would give a wrong or ambiguous file: "../Escape" would land beside the data
  // directory, which is why the parent directory is checked below. A refused name leaves the
  // current child, the list and the events as they were.
  for (const char* name : {"UserData", "userdata", "../Escape", "a/b", "", " Mia", "Mia.xml"}) {
    store.OnAddNewUser(name, true);
    EXPECT_EQ(store.CurrentActiveChildName, "Child 1") << name;
  }
  // A rename must refuse the reserved name just as an add does, or the child's document would
  // overwrite the list.
  store.OnEditUserDetails("UserData", "Child 1");
  EXPECT_EQ(read("UserData.xml"), users_before);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(std::filesystem::exists(data().parent_path() / "Escape.xml"));
  EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "true"}}));
}

TEST_F(ProfileTest, RenamingTheCurrentChildMovesItsDocument) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.SetCurrentChildValue("isSoundEnabled", "1", true);
  store.OnWriteStickersData("sun", "sky");
  events.clear();
  store.OnEditUserDetails("Mila", "Mia");
  EXPECT_FALSE(exists("Mia.xml"));
  XmlDocument mila = Stored("Mila.xml");
  ASSERT_TRUE(mila);
  // Both kinds of content must move to the new file: a single value and a progress entry.
  EXPECT_STREQ(mila.root().child("Prefference").child("isSoundEnabled").attribute("Value").value(), "1");
  EXPECT_EQ(EntryCount(mila, "StickersData"), 1u);
  EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "false"}, {"Mila", "true"}}));
  EXPECT_EQ(store.CurrentActiveChildName, "Mila");
  EXPECT_EQ(Preference("CurrentActiveChild"), "Mila");
  // Renaming the current child raises this event twice, while renaming another child raises it
  // once. Only the count is fixed here, not the other events or their order.
  EXPECT_EQ(std::count(events.begin(), events.end(), "onCurrentChildChange"), 2);
}

TEST_F(ProfileTest, RenamingAnotherChildKeepsTheCurrentOne) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  events.clear();
  store.OnEditUserDetails("Chloe", "Child 1");
  EXPECT_EQ(events, Names{"onCurrentChildChange"});
  EXPECT_EQ(store.CurrentActiveChildName, "Mia");
  EXPECT_TRUE(exists("Chloe.xml"));
  EXPECT_FALSE(exists("Child 1.xml"));
  // The renamed entry keeps its place in the list: Chloe stands first, where Child 1 was, and the
  // active mark stays with Mia.
  EXPECT_EQ(StoredEntries(), (Entries{{"Chloe", "false"}, {"Mia", "true"}}));
}

TEST_F(ProfileTest, ARenameWhoseNewFileCannotBeWrittenKeepsTheOldOne) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.OnWriteGiftData("kite");
  std::string mia = read("Mia.xml");
  std::filesystem::create_directory(data() / "Mila.xml"); // the new file cannot be put in place
  events.clear();
  store.OnEditUserDetails("Mila", "Mia");
  // The old document may go only once the new one is in place; removing it first would lose the
  // gift written above.
  EXPECT_EQ(read("Mia.xml"), mia);
  EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "false"}, {"Mia", "true"}}));
  EXPECT_EQ(store.CurrentActiveChildName, "Mia");
  EXPECT_TRUE(events.empty());
}

TEST_F(ProfileTest, RenamingAChildToItsOwnNameKeepsItsFile) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.OnWriteGiftData("kite");
  // With equal names the new file and the old one are the same file, so a rename that writes the
  // new file and then removes the old one would delete the child's only document.
  store.OnEditUserDetails("Mia", "Mia");
  XmlDocument mia = Stored("Mia.xml");
  ASSERT_TRUE(mia);
  EXPECT_EQ(EntryCount(mia, "GiftsData"), 1u);
}

TEST_F(ProfileTest, DeletingTheCurrentChildSelectsTheFirstEntry) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  events.clear();
  store.OnDeleteXml("Mia");
  EXPECT_FALSE(exists("Mia.xml"));
  // With the current child gone, the first remaining entry takes over both the selection and the
  // active mark.
  EXPECT_EQ(StoredEntries(), (Entries{{"Child 1", "true"}}));
  EXPECT_EQ(store.CurrentActiveChildName, "Child 1");
  EXPECT_EQ(std::count(events.begin(), events.end(), "onCurrentChildChange"), 2);
}

TEST_F(ProfileTest, DeletingAnotherChildKeepsTheCurrentOne) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.OnAddNewUser("Noah", true);
  events.clear();
  // Noah was added last and is therefore current, so deleting Mia needs no new selection and
  // raises a single event.
  store.OnDeleteXml("Mia");
  EXPECT_EQ(events, Names{"onCurrentChildChange"});
  EXPECT_EQ(store.CurrentActiveChildName, "Noah");
  EXPECT_EQ(store.LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Noah"}));
  EXPECT_FALSE(exists("Mia.xml"));
}

TEST_F(ProfileTest, SelectingTheCurrentChildAgainRunsEveryStep) {
  MultiUserController& store = Start();
  events.clear();
  saves.clear();
  // Choosing the child that is already current is no shortcut: the events are raised in full and
  // the list with its marks is saved once more.
  store.SetCurrentActiveChild("Child 1", true);
  EXPECT_EQ(events, k_add_events);
  EXPECT_EQ(SavesOf("UserData.xml"), 1u);
}

TEST_F(ProfileTest, ACurrentChildWhoseFileIsGoneFallsBackToChildOneWithoutEvents) {
  MultiUserController* store = &Start();
  store->OnAddNewUser("Mia", true);
  // Mia is current at this point, so the list shrinks to her alone. Removing her file after the
  // stop leaves a stored current child without a document, and the next start has to make Child 1
  // again although the list no longer names it.
  store->OnDeleteXml("Child 1");
  ASSERT_EQ(store->LoadCreatedUserDataFromAddUser(), Names{"Mia"});
  Stop(*store);
  std::filesystem::remove(data() / "Mia.xml");
  events.clear();
  store = &Start();
  EXPECT_EQ(store->CurrentActiveChildName, "Child 1");
  EXPECT_EQ(Preference("CurrentActiveChild"), "Child 1");
  EXPECT_TRUE(exists("Child 1.xml"));
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), Names{"Mia"}) << "the list is not touched";
  EXPECT_TRUE(events.empty());
}

TEST_F(ProfileTest, AStoredCurrentChildThatIsNoPlainNameFallsBackToTheDefaultChild) {
  Stop(Start());
  std::string users = read("UserData.xml");
  // The stored name is checked like a typed one before it becomes a file name; otherwise
  // "UserData" would open the list as if it were a child's document. The last entry holds a letter
  // outside ASCII, which is refused too.
  for (const char* stored : {"UserData", "../UserData", "sub/Mia", "", " Mia", "Mia.xml", "Mi\xC3\xA4"}) {
    app.engine->preferences().set_text("CurrentActiveChild", stored);
    MultiUserController& store = Start();
    EXPECT_EQ(store.CurrentActiveChildName, "Child 1") << stored;
    EXPECT_EQ(store.currentUser_XML_Name, "Child 1.xml") << stored;
    EXPECT_EQ(read("UserData.xml"), users) << stored;
    Stop(store);
  }
}

TEST_F(ProfileTest, PerChildValuesReadAsNumbers) {
  MultiUserController& store = Start();
  EXPECT_EQ(store.GetCurrentChildValueInt("isMusicEnabled"), 0) << "the template's switches are on";
  struct Case {
    const char* stored;
    std::int32_t read;
  };
  // Spaces around a number are accepted, but text that is not a whole number reads as 0: "1.5"
  // gives 0, not 1. So does 99999999999, which does not fit in 32 bits and is not cut to the
  // largest value. The stored text itself stays exactly as it was set.
  for (Case c : {Case{"1", 1}, Case{"0", 0}, Case{"3", 3}, Case{" 2 ", 2}, Case{"-4", -4}, Case{"abc", 0}, Case{"", 0},
                 Case{"1.5", 0}, Case{"99999999999", 0}}) {
    store.SetCurrentChildValue("ModeLevelOptions", c.stored, true);
    EXPECT_EQ(store.GetCurrentChildValueInt("ModeLevelOptions"), c.read) << c.stored;
    EXPECT_EQ(store.GetCurrentChildValueString("ModeLevelOptions"), c.stored);
  }
  store.SetCurrentChildValue("isMusicEnabled", "1", true);
  XmlDocument stored = Stored("Child 1.xml");
  EXPECT_STREQ(stored.root().child("Prefference").child("isMusicEnabled").attribute("Value").value(), "1");
}

TEST_F(ProfileTest, UnknownValueNamesChangeNothingButTheSaveStillHappens) {
  MultiUserController& store = Start();
  std::string before = XMLParser::ToText(*Stored("Child 1.xml"));
  saves.clear();
  store.SetCurrentChildValue("isNoSuchValue", "1", true);
  // The save follows the request, not a change: the unknown name adds nothing to the document, yet
  // the file is written once. The call below passes false, so the count stays at 1.
  EXPECT_EQ(SavesOf("Child 1.xml"), 1u);
  EXPECT_EQ(XMLParser::ToText(*Stored("Child 1.xml")), before);
  store.SetCurrentChildValue("isMusicEnabled", "1", false);
  EXPECT_EQ(SavesOf("Child 1.xml"), 1u) << "no save when not asked";
}

TEST_F(ProfileTest, WithoutACurrentDocumentEveryValueReadsAsOff) {
  MultiUserController& store = Start();
  store.xdoc_currentUser = {};
  // For the switches 0 means on and 1 means off, so a missing document answers 1 rather than the 0
  // that unreadable text gives.
  EXPECT_EQ(store.GetCurrentChildValueInt("isMusicEnabled"), 1);
  EXPECT_FALSE(store.isGiveShowCaseCount());
  store.OnWriteStickersData("sun", "sky"); // nothing to write into; must not fail
}

TEST_F(ProfileTest, ModeValueAndMoreAppsRaiseTheirEvents) {
  MultiUserController& store = Start();
  events.clear();
  // Setting a mode value raises the mode event after the clear above, with no event of a child
  // change, and the ordinary getter reads the value back.
  store.SetCurrentChildModeValue("ModeLearnTill", "2", true);
  store.onMoreAppOptionClicked();
  EXPECT_EQ(events, (Names{"onVisibleModeChange", "onMoreAppData"}));
  EXPECT_EQ(store.GetCurrentChildValueInt("ModeLearnTill"), 2);
}

TEST_F(ProfileTest, TheEndOfTheAppRecordsTheMoment) {
  MultiUserController& store = Start();
  // The clock moves past midnight between start and stop, so the stored moment must be that of the
  // stop and not the 3/3/2025 written at the start. One second after midnight is written as
  // 12:00:01 AM.
  now = {2025, 3, 4, 0, 0, 1};
  Stop(store);
  EXPECT_EQ(Preference("LastOpenedDate"), "3/4/2025 12:00:01 AM");
}
