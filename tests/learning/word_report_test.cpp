#include "learning/common_words_mode.h"
#include "profiles/multi_user_controller.h"
#include "profiles/profile_documents.h"
#include "profiles/word_report.h"
#include "tests/learning/play_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using wb::test::PlayTest;

namespace {

constexpr const char* k_document = R"(<Categories>
  <Category Name="Common Words"><Elements Name="Baby"/></Category>
  <Category Name="Wild Animals"><Elements Name="Lion"/><Elements Name="Bear"/></Category>
</Categories>)";

} // namespace

// The seen-and-heard report as the word cards write it, on the simulated clock: the local clock
// is the test's start moment plus the simulated real time (and, for a daylight-saving change, a
// jump of the wall clock at a chosen moment).
class WordReportTest : public PlayTest {
protected:
  void SetUp() override {
    PlayTest::SetUp();
    use_document(k_document);
    until_input_allowed();
    // Words end at once unless a test says otherwise.
    app.audio->set_default_length(0.05f);
    MultiUserController::s_dateTimeSource = [this] {
      const double elapsed = app.world().clock().unscaled_time() - m_started;
      const std::int64_t jump = elapsed >= m_jumpAfter ? m_jumpSeconds : 0;
      return LocalDateTime::FromWallSeconds(m_start.WallSeconds() + static_cast<std::int64_t>(elapsed) + jump);
    };
  }
  void TearDown() override {
    MultiUserController::s_dateTimeSource = nullptr;
    PlayTest::TearDown();
  }
  // The local clock reads start when the cards start.
  void play_from(LocalDateTime start) {
    m_start = start;
    m_started = app.world().clock().unscaled_time();
    start_cards(2);
    app.frames(1);
  }
  void seconds(double s) { app.frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Ends the play at once, as hiding the play screen does.
  void stop_playing() { app.world().root().find_child("Main/UICanvas/GamePlay")->set_active(false); }
  std::string shown() { return front_card(); }
  WordReport::WordCounts counts(const std::string& word) {
    return WordReport::Find("Wild Animals", word).value_or(WordReport::WordCounts{});
  }
  void report_switch(const char* value) {
    MultiUserController::Instance()->SetCurrentChildValue("isReportGenerate", value, true);
  }

  LocalDateTime m_start{2025, 3, 3, 10, 0, 0};
  double m_started = 0.0;
  double m_jumpAfter = 1e9;
  std::int64_t m_jumpSeconds = 0;
};

TEST_F(WordReportTest, ACardCountsHeardOnlyWhenItsWordEndedWhileItWasShown) {
  struct Case {
    double shownFor;
    float wordLength;
    int heard;
  };
  for (const Case& c : {Case{2.9, 0.05f, 0}, Case{3.1, 0.05f, 1}, Case{5.9, 4.0f, 0}}) {
    SCOPED_TRACE(c.shownFor);
    WordReport::Clear();
    app.audio->set_default_length(c.wordLength);
    play_from({2025, 3, 3, 10, 0, 0});
    const std::string word = shown();
    ASSERT_FALSE(word.empty());
    seconds(c.shownFor);
    stop_playing();
    EXPECT_EQ(counts(word).seen, 1);
    EXPECT_EQ(counts(word).heard, c.heard);
    EXPECT_EQ(counts(word).firstSeen, "2025-03-03");
  }
}

TEST_F(WordReportTest, PassesCountEveryCardAndTheMinutesOfPlay) {
  play_from({2025, 3, 3, 10, 0, 0});
  // Two words of 6 s each: in 59 s five passes of two cards come up and are heard.
  seconds(59.0);
  stop_playing();
  EXPECT_EQ(counts("Lion").seen + counts("Bear").seen, 10);
  EXPECT_EQ(counts("Lion").heard + counts("Bear").heard, 10);
  ASSERT_EQ(WordReport::Days().size(), 1u);
  EXPECT_EQ(WordReport::Days()[0].seconds, 59);
  EXPECT_EQ(WordReport::MinutesOn({2025, 3, 3, 0, 0, 0}), 1);

  // The counts are in the child's file, enciphered like the rest of it.
  XmlDocument stored = ProfileDocuments::ReadStored("Child 1.xml");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored.root().child(WordReport::k_words_section).child("Word"));
}

TEST_F(WordReportTest, PlayOverMidnightIsSplitBetweenTheTwoDays) {
  play_from({2025, 3, 3, 23, 59, 30});
  seconds(61.0);
  stop_playing();
  const std::vector<WordReport::PlayDay> days = WordReport::Days();
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].date, "2025-03-03");
  EXPECT_EQ(days[0].seconds, 30);
  EXPECT_EQ(days[1].date, "2025-03-04");
  EXPECT_EQ(days[1].seconds, 31);
  EXPECT_EQ(counts("Lion").firstSeen, "2025-03-03");
  EXPECT_EQ(counts("Lion").lastSeen, "2025-03-04");
}

TEST_F(WordReportTest, ADaylightSavingChangeAddsNoPlay) {
  // The clocks go forward an hour a minute into play, and back an hour in the other case.
  for (std::int64_t jump : {3600, -3600}) {
    SCOPED_TRACE(jump);
    WordReport::Clear();
    m_jumpAfter = 60.0;
    m_jumpSeconds = jump;
    play_from({2025, 3, 30, 1, 59, 0});
    seconds(120.0);
    stop_playing();
    const std::vector<WordReport::PlayDay> days = WordReport::Days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].date, "2025-03-30");
    EXPECT_EQ(days[0].seconds, 120);
  }
}

TEST_F(WordReportTest, SwitchedOffNothingIsCounted) {
  report_switch("1");
  play_from({2025, 3, 3, 10, 0, 0});
  seconds(20.0);
  stop_playing();
  EXPECT_TRUE(WordReport::Words().empty());
  EXPECT_TRUE(WordReport::Days().empty());
  // On again, counting goes on from there.
  report_switch("0");
  play_from({2025, 3, 3, 10, 0, 0});
  seconds(1.0);
  stop_playing();
  EXPECT_EQ(WordReport::Words().size(), 1u);
}

TEST_F(WordReportTest, DailyMinutesAreKeptTwelveWeeksAndOlderDaysSummed) {
  // A minute of play on each of 100 days.
  for (int day = 0; day < 100; ++day) {
    m_start = LocalDateTime::FromWallSeconds(LocalDateTime{2025, 1, 1, 12, 0, 0}.WallSeconds() + day * 86400);
    m_started = app.world().clock().unscaled_time();
    WordReport::AddPlay(60.0);
  }
  const std::vector<WordReport::PlayDay> days = WordReport::Days();
  ASSERT_EQ(days.size(), 84u);
  EXPECT_EQ(days.front().date, "2025-01-17");
  EXPECT_EQ(days.back().date, "2025-04-10");
  EXPECT_EQ(WordReport::SummedSeconds(), 16 * 60);
  // Summed per week, each named by its Monday.
  XmlDocument stored = ProfileDocuments::ReadStored("Child 1.xml");
  pugi::xml_node play = stored.root().child(WordReport::k_play_section);
  EXPECT_STREQ(play.child("Week").attribute("From").value(), "2024-12-30");
  EXPECT_STREQ(play.child("Week").attribute("Seconds").value(), "300");
}

TEST_F(WordReportTest, RowsStayWithinTheWordsTheAppHasTheOldestSeenGoingFirst) {
  for (const char* word : {"Lion", "Bear", "Baby"}) {
    m_start = LocalDateTime::FromWallSeconds(m_start.WallSeconds() + 86400);
    m_started = app.world().clock().unscaled_time();
    WordReport::CountSeen("Wild Animals", word, 2);
  }
  ASSERT_EQ(WordReport::Words().size(), 2u);
  EXPECT_FALSE(WordReport::Find("Wild Animals", "Lion"));
  EXPECT_TRUE(WordReport::Find("Wild Animals", "Baby"));
}

TEST_F(WordReportTest, ClearedTheReportIsGoneFromTheFileOnDisk) {
  play_from({2025, 3, 3, 10, 0, 0});
  seconds(7.0);
  stop_playing();
  WordReport::SetTick("Wild Animals", "Lion", WordReport::Tick::Says, true);
  ASSERT_FALSE(WordReport::Words().empty());
  WordReport::Clear();
  XmlDocument stored = ProfileDocuments::ReadStored("Child 1.xml");
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored.root().child(WordReport::k_words_section));
  EXPECT_FALSE(stored.root().child(WordReport::k_play_section));
  // The rest of the child's document stays.
  EXPECT_TRUE(stored.root().child("Prefference"));
  EXPECT_TRUE(stored.root().child("ReportData"));
}
