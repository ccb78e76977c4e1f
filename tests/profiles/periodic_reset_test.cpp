/*
 * Checks the clearing of sticker, stamp and gift rows at a start that comes a day or more after
 * the app last ended. SetUp builds the state through a first store, stops it at a fixed time, and
 * StartAfter opens a second store at a chosen distance from that end. The current child is cleared
 * during the start itself, the others by the OnResetData sequence, which the tests drive frame by
 * frame. Most checks compare the store's document in memory with a fresh read of the file, since
 * the two can differ.
 */
#include "tests/profiles/profile_fixture.h"

using wb::test::ProfileTest;
using Names = std::vector<std::string>;

namespace {

const Names k_reset_events{"onRemoveCurrentChildData:StickersData", "onRemoveCurrentChildData:StampsData",
                           "onRemoveCurrentChildData:GiftsData"};

// Three children, A current, each with one sticker, stamp, gift and report row; then the app ends
// at `ended`.
struct ResetTest : ProfileTest {
  MultiUserController* store = nullptr;
  const LocalDateTime ended{2025, 3, 3, 18, 0, 0};

  // Adding a child makes it current, so rewards go to the child just added and A, added last,
  // stays current. The default child is deleted to leave just these three.
  void SetUp() override {
    ProfileTest::SetUp();
    store = &Start();
    for (const char* child : {"B", "C", "A"}) {
      store->OnAddNewUser(child, true);
      GiveRewards();
    }
    store->OnDeleteXml("Child 1");
    // The clock moves before Stop because the time of the end is what counts. The store started at
    // 14:05:09, so 23:59:59 after 18:00:00 is already more than a day from that start, and the
    // first test still expects no clearing.
    now = ended;
    Stop(*store);
    events.clear();
    saves.clear();
  }
  void GiveRewards() {
    store->OnWriteStickersData("sun", "sky");
    store->OnWriteStampData("star", "night");
    store->OnWriteGiftData("kite");
    store->OnWriteReportData("1+1", "CommonWords", 0);
  }
  void StartAfter(std::int64_t seconds) {
    now = LocalDateTime::FromWallSeconds(ended.WallSeconds() + seconds);
    store = &Start();
  }
  static bool HasRewards(const XmlDocument& child) {
    // Report rows are left out of the sum because the reset keeps them.
    return EntryCount(child, "StickersData") + EntryCount(child, "StampsData") + EntryCount(child, "GiftsData") > 0;
  }
  static bool FileHasRewards(const std::string& name) { return HasRewards(Stored(name + ".xml")); }
};

} // namespace

TEST_F(ResetTest, LessThanADayAfterTheLastEndClearsNothing) {
  // This is 86,399 seconds, one short of a day.
  StartAfter(23 * 3600 + 59 * 60 + 59);
  EXPECT_TRUE(store->isEnableShowCase);
  EXPECT_TRUE(HasRewards(store->xdoc_currentUser));
  EXPECT_FALSE(store->is_sequence_running("OnResetData"));
  app.frames(60);
  for (const char* child : {"A", "B", "C"}) EXPECT_TRUE(FileHasRewards(child)) << child;
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Preference("LastOpenedDate"), now.ToGeneralText());
}

TEST_F(ResetTest, ADayAfterTheLastEndClearsEveryChildOnePerStep) {
  // Exactly 86,400 seconds already counts as a day, so the limit is inclusive.
  StartAfter(24 * 3600);
  // The current child at once: three sections, one save, three events; B in the same step.
  EXPECT_FALSE(store->isEnableShowCase);
  EXPECT_FALSE(HasRewards(store->xdoc_currentUser));
  EXPECT_FALSE(FileHasRewards("A"));
  EXPECT_EQ(SavesOf("A.xml"), 1u);
  EXPECT_EQ(events, k_reset_events);
  EXPECT_FALSE(FileHasRewards("B"));
  EXPECT_TRUE(FileHasRewards("C"));
  // The current child is not in the list, as it was cleared before the sequence began.
  EXPECT_EQ(store->FileNameList, (Names{"B", "C"}));
  // C 0.2 s later (12 frames), and the sequence ends 0.2 s after C.
  app.frames(11);
  // Eleven frames and then one more pin the wait from both sides: a shorter wait fails here, a
  // longer one fails after the next frame.
  EXPECT_TRUE(FileHasRewards("C"));
  app.frames(1);
  EXPECT_FALSE(FileHasRewards("C"));
  app.frames(11);
  EXPECT_TRUE(store->is_sequence_running("OnResetData")) << "the wait follows the last child too";
  app.frames(1);
  EXPECT_FALSE(store->is_sequence_running("OnResetData"));
  for (const char* child : {"A", "B", "C"})
    EXPECT_EQ(EntryCount(Stored(std::string(child) + ".xml"), "ReportData"), 1u) << child << ": reports stay";
  EXPECT_EQ(Preference("LastOpenedDate"), now.ToGeneralText());
}

TEST_F(ResetTest, AClockSetBackClearsNothing) {
  StartAfter(-48 * 3600);
  EXPECT_TRUE(store->isEnableShowCase);
  EXPECT_FALSE(store->is_sequence_running("OnResetData"));
  EXPECT_TRUE(FileHasRewards("A"));
}

TEST_F(ResetTest, ALastOpenedDateThatCannotBeReadCountsAsAbsent) {
  // Thirty days would trigger the clearing if any of these texts were read as a date. The last two
  // fail on details: February has no 30th day, and hour 18 comes without an AM or PM mark.
  for (const char* stored : {"03.03.2025 18:00:00", "", "yesterday", "2/30/2025 1:00:00 PM", "3/3/2025 18:00:00"}) {
    app.engine->preferences().set_text("LastOpenedDate", stored);
    StartAfter(30 * 24 * 3600);
    EXPECT_TRUE(store->isEnableShowCase) << stored;
    EXPECT_TRUE(FileHasRewards("A")) << stored;
    EXPECT_EQ(Preference("LastOpenedDate"), now.ToGeneralText()) << stored;
    Stop(*store);
  }
}

TEST_F(ResetTest, AChildSelectedBeforeTheSequenceReachesItIsClearedInMemoryAndOnDisk) {
  StartAfter(25 * 3600);
  ASSERT_TRUE(FileHasRewards("C"));
  // C's document is now loaded with its rewards while its step is still 0.2 s away. That step has
  // to clear the loaded copy as well as the file, or the next save would bring the rewards back.
  store->SetCurrentActiveChild("C", true);
  EXPECT_TRUE(store->isEnableShowCase);
  events.clear();
  app.frames(12);
  EXPECT_FALSE(HasRewards(store->xdoc_currentUser));
  EXPECT_FALSE(store->isEnableShowCase);
  EXPECT_FALSE(FileHasRewards("C"));
  EXPECT_EQ(events, k_reset_events);
  // A later save of C writes no reward back.
  store->SetCurrentChildValue("isMusicEnabled", "1", true);
  EXPECT_FALSE(FileHasRewards("C"));
}

TEST_F(ResetTest, AChildWithoutAFileIsSkippedAndStillWaitedFor) {
  // B stays in the stored list without its file. Its step clears nothing but keeps its 0.2 s, so C
  // is still reached at the twelfth frame.
  std::filesystem::remove(data() / "B.xml");
  StartAfter(24 * 3600);
  EXPECT_FALSE(exists("B.xml")) << "the sequence makes no file";
  app.frames(11);
  EXPECT_TRUE(FileHasRewards("C"));
  app.frames(1);
  EXPECT_FALSE(FileHasRewards("C"));
}
