/*
 * Covers the rows a child collects in the sticker, stamp, gift and report sections: their
 * attributes, the limit of 50 per section, and the show-case flag that rewards raise. Rules shared
 * by the sections run through the k_writers table, which hides the different signatures of the
 * writers. Rows are checked in the store's live document, in the stored file, or in both, because
 * each write is expected to reach the disk at once.
 */
#include "tests/profiles/profile_fixture.h"

using wb::test::ProfileTest;
using Names = std::vector<std::string>;

namespace {

// The writers of the four sections, by the section they write and the attribute that names entries.
struct Writer {
  const char* section;
  const char* name_attribute;
  // A plain function pointer is enough because the lambdas below capture nothing. Each fills the
  // arguments a test does not care about with fixed values.
  void (*write)(MultiUserController&, const std::string&);
};

const Writer k_writers[] = {
    {"StickersData", "StickerName",
     [](MultiUserController& s, const std::string& n) { s.OnWriteStickersData(n, "p"); }},
    {"StampsData", "StampName", [](MultiUserController& s, const std::string& n) { s.OnWriteStampData(n, "p"); }},
    {"GiftsData", "GiftName", [](MultiUserController& s, const std::string& n) { s.OnWriteGiftData(n); }},
    {"ReportData", "Equation", [](MultiUserController& s, const std::string& n) { s.OnWriteReportData(n, "m", 0); }},
};

Names names_in(pugi::xml_node section, const char* attribute) {
  Names names;
  // Names come out in document order, which lets a test check both ends of a section.
  for (pugi::xml_node e : section.children()) names.emplace_back(e.attribute(attribute).value());
  return names;
}

} // namespace

TEST_F(ProfileTest, TheFiftyFirstEntryPushesOutTheOldest) {
  MultiUserController& store = Start();
  for (const Writer& w : k_writers) {
    // With 51 writes to a section that holds 50, e1 has to go and e2 becomes the first row.
    for (int n = 1; n <= 51; ++n) w.write(store, "e" + std::to_string(n));
    XmlDocument stored = Stored("Child 1.xml");
    // The limit must hold in memory and on disk alike.
    for (pugi::xml_node section : {store.getCurrentChildData(w.section), stored.root().child(w.section)}) {
      Names names = names_in(section, w.name_attribute);
      ASSERT_EQ(names.size(), 50u) << w.section;
      EXPECT_EQ(names.front(), "e2") << w.section;
      EXPECT_EQ(names.back(), "e51") << w.section;
    }
  }
}

TEST_F(ProfileTest, EntriesCarryTheirAttributesInOrder) {
  MultiUserController& store = Start();
  store.OnWriteStickersData("sun", "sky");
  store.OnWriteStampData("star", "night");
  store.OnWriteGiftData("kite");
  store.OnWriteReportData("2+2", "CommonWords", 3);
  XmlDocument child = Stored("Child 1.xml");
  // Comparing text and not nodes also fixes the order of the attributes. The fixture's clock
  // stands at 14:05:09, hence 02:05:09 PM in the report row.
  std::string text = XMLParser::ToText(*child);
  for (const char* entry :
       {"<Sticker StickerName=\"sun\" StickerParentName=\"sky\" />",
        "<Stamp StampName=\"star\" StampParentName=\"night\" />", "<Gift GiftName=\"kite\" />",
        "<Report Date=\"03-03-2025\" time=\"02:05:09 PM\" Equation=\"2+2\" ModeName=\"CommonWords\" "
        "Retry=\"3\" />"})
    EXPECT_NE(text.find(entry), std::string::npos) << entry << " in\n" << text;
}

TEST_F(ProfileTest, ReportDateAndTimeAreTwoReadingsOfTheClockInThatOrder) {
  MultiUserController& store = Start();
  std::vector<LocalDateTime> readings{{2025, 3, 3, 23, 59, 59}, {2025, 3, 4, 0, 0, 0}};
  // Each reading is handed out once, so a report must take exactly two. The date comes from the
  // first, one second before midnight, and the time from the second, so the row pairs 3 March with
  // 12:00:00 AM.
  MultiUserController::s_dateTimeSource = [&] {
    LocalDateTime t = readings.front();
    readings.erase(readings.begin());
    return t;
  };
  store.OnWriteReportData("x", "m", -1);
  pugi::xml_node row = store.getCurrentChildData("ReportData").first_child();
  EXPECT_STREQ(row.attribute("Date").value(), "03-03-2025");
  EXPECT_STREQ(row.attribute("time").value(), "12:00:00 AM");
  // A negative retry count is stored as given.
  EXPECT_STREQ(row.attribute("Retry").value(), "-1");
}

TEST_F(ProfileTest, RewardWritersRaiseTheShowCaseFlagAndReportsDoNot) {
  MultiUserController& store = Start();
  store.OnWriteReportData("x", "m", 0);
  EXPECT_FALSE(store.isEnableShowCase);
  EXPECT_FALSE(store.isGiveShowCaseCount());
  for (const Writer& w : k_writers) {
    if (std::string(w.section) == "ReportData") continue;
    // The flag is lowered by hand so that each writer has to raise it itself.
    store.isEnableShowCase = false;
    w.write(store, "one");
    EXPECT_TRUE(store.isEnableShowCase) << w.section;
    EXPECT_TRUE(store.isGiveShowCaseCount()) << w.section;
    // Emptying the section takes away the only reward, so the count check turns false and the next
    // kind starts from nothing.
    store.onCurrentChildData(w.section, true);
    EXPECT_FALSE(store.isGiveShowCaseCount()) << w.section;
  }
}

TEST_F(ProfileTest, EmptyingASectionKeepsTheElementAndAnnouncesIt) {
  MultiUserController& store = Start();
  store.OnWriteStickersData("sun", "sky");
  // The node belongs to the store's live document. The extra attribute is there to show that
  // emptying a section strips its attributes as well as its rows.
  store.getCurrentChildData("StickersData").append_attribute("Kind").set_value("x");
  events.clear();
  store.onCurrentChildData("StickersData", true);
  pugi::xml_node section = Stored("Child 1.xml").root().child("StickersData");
  ASSERT_TRUE(section);
  EXPECT_FALSE(section.first_child());
  EXPECT_FALSE(section.first_attribute());
  EXPECT_EQ(events, Names{"onRemoveCurrentChildData:StickersData"});
  EXPECT_FALSE(store.getCurrentChildData("NoSuchSection"));
}

TEST_F(ProfileTest, ShowCaseFlagFollowsTheNewChildOnSelection) {
  MultiUserController& store = Start();
  store.OnWriteStampData("star", "night");
  // Mia becomes current without any reward, which lowers the flag. Going back raises it again from
  // the stamp in Child 1's document, with no new write.
  store.OnAddNewUser("Mia", true);
  EXPECT_FALSE(store.isEnableShowCase);
  store.SetCurrentActiveChild("Child 1", true);
  EXPECT_TRUE(store.isEnableShowCase);
}
