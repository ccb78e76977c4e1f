#include "learning/common_words_mode.h"
#include "profiles/multi_user_controller.h"
#include "tests/learning/play_fixture.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using wb::test::PlayTest;
using Frames = std::vector<int>;
using wb::Object;

namespace {

constexpr const char* k_document = R"(<Categories>
  <Category Name="Common Words"><Elements Name="Baby"/><Elements Name="Milk"/><Elements Name="Cup"/></Category>
  <Category Name="Wild Animals"><Elements Name="Lion"/><Elements Name="Bear"/></Category>
  <Category Name="Birds"/>
</Categories>)";

} // namespace

// The current child's "ModeLevelOptions" and "ModeLearnTill" as the word cards play them, frame by
// frame on the simulated clock (60 frames a second).
class PlayOptionsTest : public PlayTest {
protected:
  void SetUp() override {
    PlayTest::SetUp();
    use_document(k_document);
    until_input_allowed();
  }
  void choose(const char* level, const char* learnTill) {
    MultiUserController& store = *MultiUserController::Instance();
    store.SetCurrentChildValue("ModeLevelOptions", level, true);
    store.SetCurrentChildValue("ModeLearnTill", learnTill, true);
  }
  // Starts category 1 and steps until the first card is up; afterwards frame() counts from it.
  void start_and_reach_first_card(int category) {
    start_cards(category);
    app.frames(1);
    ASSERT_EQ(cards().size(), 1u);
    m_frame = 0;
  }
  void step() {
    app.frames(1);
    ++m_frame;
  }
  bool playing() { return app.world().root().find_child("Main/UICanvas/GamePlay")->active_self(); }
  int m_frame = 0;
};

TEST_F(PlayOptionsTest, EachLevelOptionKeepsTheCardAndSpeaksItOnTime) {
  struct Case {
    const char* level;
    Frames spoken; // frames after the card came up on which its word is spoken
    int nextCard;  // the frame on which the next card comes up
  };
  const Case cases[] = {
      {"1", {180}, 360},      // 6 s a card, spoken at 3 s
      {"2", {180}, 540},      // 9 s, spoken at 3 s
      {"3", {180, 480}, 720}, // 12 s, spoken at 3 s and again at 8 s
      {"0", {180}, 360},      // a number without an option plays as the first
      {"7", {180}, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    choose(c.level, "1");
    start_and_reach_first_card(1);
    const std::string first = front_card();
    Frames spokenAt;
    int nextAt = -1;
    size_t heard = spoken().size();
    while (m_frame < 800 && nextAt < 0) {
      step();
      if (spoken().size() != heard) {
        heard = spoken().size();
        spokenAt.push_back(m_frame);
        EXPECT_EQ(spoken().back(), first);
      }
      if (front_card() != first) nextAt = m_frame;
    }
    EXPECT_EQ(spokenAt, c.spoken);
    EXPECT_EQ(nextAt, c.nextCard);
    // Leave the play for the next case and let the way back end.
    GamePlayUI::Instance->OnCloseButtonClicked();
    app.seconds(2.0);
    ASSERT_FALSE(playing());
    until_input_allowed();
  }
}

TEST_F(PlayOptionsTest, LearnTillEndsThePlayAfterItsPassesAndReturnsToThePicker) {
  struct Case {
    const char* level;
    const char* learnTill;
    size_t words;    // words spoken when the play ends by itself; 0: it does not end
    int closesAfter; // frames from the first card to the start of the way back
  };
  // Two words a pass.
  const Case cases[] = {
      {"1", "1", 0, 0},    // until closed: still playing after four passes
      {"1", "2", 2, 720},  // one pass of two 6-second cards
      {"1", "3", 6, 2160}, // three passes
      {"3", "2", 4, 1440}, // one pass of 12-second cards, each word spoken twice
      {"1", "9", 0, 0},    // a number without an option plays until closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + "/" + c.learnTill);
    choose(c.level, c.learnTill);
    start_and_reach_first_card(2);
    int backAt = -1;
    while (m_frame < 4 * 720 + 10 && backAt < 0) {
      step();
      if (book().IsShown()) backAt = m_frame;
    }
    if (c.words == 0) {
      EXPECT_EQ(backAt, -1);
      EXPECT_TRUE(playing());
      EXPECT_GE(spoken().size(), 8u);
      GamePlayUI::Instance->OnCloseButtonClicked();
      app.seconds(2.0);
    } else {
      EXPECT_EQ(backAt, c.closesAfter);
      EXPECT_EQ(cards().size(), 1u) << "no card came up after the last pass";
      EXPECT_EQ(spoken().size(), c.words);
      app.seconds(1.3);
      EXPECT_FALSE(playing());
      EXPECT_TRUE(home().active_self());
      EXPECT_NE(find("Main/UICanvas/SelectCategories"), nullptr) << "back at the picker";
      EXPECT_EQ(spoken().size(), c.words) << "nothing spoken on the way back";
    }
    ASSERT_FALSE(playing());
    until_input_allowed();
    if (find("Main/UICanvas/SelectCategories")) back_key();
    app.frames(1);
    app.audio->clear_records();
    until_input_allowed();
  }
}

TEST_F(PlayOptionsTest, TheLastPassEndsOnceAPressLockIsOver) {
  choose("1", "2");
  start_and_reach_first_card(2);
  app.frames(700);
  InputController::DisableInputForDelay(1.0f); // a press 20 frames before the pass ends
  app.frames(40);
  EXPECT_FALSE(book().IsShown()) << "the end waits for the lock";
  EXPECT_EQ(cards().size(), 1u);
  app.frames(25);
  EXPECT_TRUE(book().IsShown());
}

TEST_F(PlayOptionsTest, AWordlessCategoryShowsNoCardAndDoesNotEndItself) {
  choose("1", "2");
  start_cards(3);
  app.seconds(20.0);
  EXPECT_TRUE(cards().empty());
  EXPECT_TRUE(playing());
}

TEST_F(PlayOptionsTest, SpokenPraiseComesWithTheBalloonsOfEachPassOnlyWhileItIsOn) {
  for (const char* praise : {"0", "1"}) {
    SCOPED_TRACE(praise);
    MultiUserController::Instance()->SetCurrentChildValue("isVerbalPraise", praise, true);
    choose("1", "3");
    app.audio->clear_records();
    start_and_reach_first_card(2);
    while (m_frame < 720 - 1) step();
    EXPECT_EQ(praises(), 0u) << "not before the pass has ended";
    step();
    EXPECT_EQ(praises(), praise[0] == '0' ? 1u : 0u);
    GamePlayUI::Instance->OnCloseButtonClicked();
    app.seconds(2.0);
    until_input_allowed();
    if (find("Main/UICanvas/SelectCategories")) back_key();
    until_input_allowed();
  }
}

TEST_F(PlayOptionsTest, WithSkippingAllowedADragAsideBringsTheNextCardAndOffItDoesNothing) {
  for (const char* skip : {"0", "1"}) {
    SCOPED_TRACE(skip);
    MultiUserController::Instance()->SetCurrentChildValue("isEnableSkip", skip, true);
    choose("1", "1");
    app.audio->clear_records();
    start_and_reach_first_card(2);
    const std::string first = front_card();
    wb::EventSystem& input = app.engine->input();
    const wb::Vec2 at = wb::screen_center(*find("Main/UICanvas/GamePlay/CommonWords_Mode/SwipeArea"));
    input.queue_pointer_down(0, at);
    app.frames(1);
    for (int i = 1; i <= 6; ++i) {
      input.queue_pointer_move(0, at + wb::Vec2{-20.0f * static_cast<float>(i), 0.0f});
      app.frames(1);
    }
    input.queue_pointer_up(0, at + wb::Vec2{-120.0f, 0.0f});
    app.frames(1);
    const bool skipped = skip[0] == '0';
    EXPECT_EQ(front_card() != first, skipped);
    app.seconds(3.1);
    // The skipped card's word is never spoken; the card on show speaks at its own 3 s.
    EXPECT_EQ(spoken().size(), 1u);
    EXPECT_EQ(spoken().front() != first, skipped);
    GamePlayUI::Instance->OnCloseButtonClicked();
    app.seconds(2.0);
    until_input_allowed();
    if (find("Main/UICanvas/SelectCategories")) back_key();
    until_input_allowed();
  }
}
