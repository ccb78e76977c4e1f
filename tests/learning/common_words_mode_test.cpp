/*
 * Runs the word-card mode on the real play screen and checks what is shown and spoken at exact
 * frames. A small category document is put in place first, then a category is started by id and
 * the simulated clock is stepped at 60 frames a second, so one card's 6 s are 360 frames. The
 * checks read the card parent, where the first child is the new card and the second the outgoing
 * one, and the audio records for the spoken words. Later tests cover the balloons at the end of a
 * pass and how leaving the screen ends the mode.
 */
#include "effects/particle_spawner.h"
#include "learning/common_words_mode.h"
#include "tests/learning/play_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using wb::Object;
using wb::Ref;
using wb::test::PlayTest;
using Strings = std::vector<std::string>;

namespace {

// The ids given to start_cards are not positions in this document: 5 loads Fruits, the sixth
// entry, and 8 loads Toys, the fifth. The entries cover five words, one, two and none, plus a name
// padded with spaces and a word that has no assets.
constexpr const char* k_document = R"(<Categories>
  <Category Name="Common Words"><Elements Name="Baby"/><Elements Name="Milk"/><Elements Name="Cup"/>
    <Elements Name="Hat"/><Elements Name="Bed"/></Category>
  <Category Name="Wild Animals"><Elements Name="Lion"/></Category>
  <Category Name="Birds"><Elements Name="Owl"/><Elements Name="Duck"/></Category>
  <Category Name="Domestic Animals"/>
  <Category Name="Toys"><Elements Name="  Ball "/></Category>
  <Category Name="Fruits"><Elements Name="Unknownfruit"/></Category>
</Categories>)";

} // namespace

class CardsTest : public PlayTest {
protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The document is replaced through the CategoryController instance, so the base class must
    // have set up the scene before this.
    use_document(k_document);
    until_input_allowed();
  }
  // Dereferences the mode without a check, so call it only between loading the mode and hiding the
  // play screen.
  CommonWords_Mode& cards_mode() { return *mode()->get_component<CommonWords_Mode>(); }
  // Frames until the front card differs from before (at most limit).
  int frames_until_new_card(int limit) {
    const std::string before = front_card();
    // The count is compared as well as the name, so a new card with the same word still registers.
    // An outgoing card being destroyed changes the count too and would end the wait early.
    const size_t count = cards().size();
    for (int i = 1; i <= limit; ++i) {
      app.frames(1);
      if (cards().size() != count || front_card() != before) return i;
    }
    return -1;
  }
};

TEST_F(CardsTest, TheTitleShowsTheCategoryAndTheFullListKeepsDocumentOrder) {
  load_mode(1);
  EXPECT_EQ(cards_mode().currentCategoryName, "Common Words");
  EXPECT_EQ(find("Main/UICanvas/GamePlay/CommonWords_Mode/Title")->get_component<wb::Text>()->text(), "Common Words");
  EXPECT_EQ(cards_mode().lstGetTotalDisplayObject, (Strings{"Baby", "Milk", "Cup", "Hat", "Bed"}));
  EXPECT_TRUE(cards().empty()) << "no card before the start event";
}

TEST_F(CardsTest, FirstCardOneFrameAfterStartSpokenAtThreeSecondsNextAtSix) {
  start_cards(1);
  EXPECT_TRUE(cards().empty());
  app.frames(1);
  ASSERT_EQ(cards().size(), 1u) << "the first card one frame after the start event";
  const std::string first = front_card();
  Object* card = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards/" + first);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->find_child("txt_ObjectName")->get_component<wb::Text>()->text(), first);
  EXPECT_EQ(card->find_child("ObjectImage")->get_component<wb::Image>()->picture().name(), first + ".png");

  // The card came up on frame 1, so 179 more frames stop one short of 3 s and the word is due on
  // the next.
  app.frames(179);
  EXPECT_TRUE(spoken().empty()) << "not spoken before 3 s";
  app.frames(1);
  EXPECT_EQ(spoken(), Strings{first}) << "spoken at 3 s";
  // The card has been up for 180 frames here, so another 180 make the full 360 between two cards.
  EXPECT_EQ(frames_until_new_card(200), 180) << "the next card 6 s after the first";
  EXPECT_EQ(cards().size(), 2u) << "the new card beneath the outgoing one";
  EXPECT_EQ(cards().back(), first);
  EXPECT_NE(front_card(), first);
}

TEST_F(CardsTest, EachPassShowsEveryWordOnceAwayFromItsPlaceAndAtMostTwoCardsLive) {
  start_cards(1);
  app.frames(1);
  Strings shown{front_card()};
  size_t most = 0;
  for (int card = 1; card < 10; ++card) {
    // Sampling after every single frame catches an extra card however briefly it lives. When the
    // 360 frames are over, the next card has just come up and its name can be taken.
    for (int i = 0; i < 360; ++i) {
      app.frames(1);
      most = std::max(most, cards().size());
    }
    shown.push_back(front_card());
  }
  EXPECT_LE(most, 2u);
  const Strings document{"Baby", "Milk", "Cup", "Hat", "Bed"};
  for (size_t pass = 0; pass < 2; ++pass) {
    Strings words(shown.begin() + static_cast<long>(pass * 5), shown.begin() + static_cast<long>(pass * 5 + 5));
    // A pass is a shuffle that leaves no word in its document place: Baby may not come first, nor
    // Milk second. The sorted comparison below then shows that no word is missing or repeated.
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(words[i], document[i]) << "pass " << pass << " place " << i;
    std::sort(words.begin(), words.end());
    Strings sorted = document;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(words, sorted) << "pass " << pass;
  }
  // A word is spoken 180 frames after its card appears, so with ten cards shown only nine have
  // been heard.
  EXPECT_EQ(spoken().size(), 9u) << "the tenth card has just come up";
}

// With two words the only order that moves both is the swapped one, so the shuffle has a single
// possible result and the test can expect exact names.
TEST_F(CardsTest, TwoWordsComeInReverseDocumentOrderInEveryPass) {
  start_cards(3);
  app.frames(1);
  Strings shown{front_card()};
  for (int card = 1; card < 6; ++card) {
    app.frames(360);
    shown.push_back(front_card());
  }
  EXPECT_EQ(shown, (Strings{"Duck", "Owl", "Duck", "Owl", "Duck", "Owl"}));
}

// Balloons rise over the play screen each time every word of the category has been seen once.
TEST_F(CardsTest, EachEndOfAPassIsCelebratedOverThePlayScreen) {
  auto balloons_out = [] { return ParticleSpawner::ParticlePool->spawned_count(); };
  start_cards(3);
  app.frames(1);
  // The two cards come up on frames 1 and 361, and the pass ends on frame 721. This stops at 1 +
  // 714 = 715, and the 12 frames below lead to 727, so the balloons must start in between.
  app.frames(2 * 360 - 6);
  EXPECT_EQ(balloons_out(), 0u) << "the second word's card is still on show";
  app.frames(12);
  ASSERT_EQ(balloons_out(), 1u);
  Object* balloons = find("Main/UICanvas/GamePlay/Balloons(Clone)");
  ASSERT_NE(balloons, nullptr);
  EXPECT_TRUE(balloons->active_in_hierarchy());
  app.seconds(9.0);
  EXPECT_EQ(balloons_out(), 0u) << "back in the pool after their timeline";
  // The second pass ends on frame 1441. The 9 s above lead to frame 1267, and these 3 s to 1447,
  // just past it.
  app.seconds(3.0);
  EXPECT_EQ(balloons_out(), 1u) << "the second pass is celebrated too";
}

TEST_F(CardsTest, OneWordShowsAFreshCardEverySixSecondsPushingTheLastOut) {
  start_cards(2);
  app.frames(1);
  Object* first = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards/Lion");
  ASSERT_NE(first, nullptr);
  app.frames(360);
  ASSERT_EQ(cards(), (Strings{"Lion", "Lion"}));
  // Both cards have the same name, so only the identity of the object tells the old one from the
  // new.
  Object* parent = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards");
  EXPECT_EQ(parent->child(1), first) << "the old card is the outgoing one, drawn above";
  EXPECT_NE(parent->child(0), first);
}

TEST_F(CardsTest, TheOutgoingCardDropsTurnsOnceShrinksMovesAwayAndIsDestroyed) {
  start_cards(2);
  app.frames(361);
  Object* parent = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards");
  ASSERT_EQ(parent->child_count(), 2u);
  // A Ref turns false once its object is destroyed, which the last checks rely on. The plain rect
  // pointer may be used only while the card is alive.
  Ref<Object> outgoing = parent->child(1)->ref();
  auto* rect = outgoing->get_component<wb::RectTransform>();
  // A tween started in a frame takes that frame's step at once: 30 steps end on the 29th frame after.
  app.frames(29);
  EXPECT_NEAR(rect->anchored_position().y, -60.0f, 0.01f) << "dropped after 0.5 s of steps";
  EXPECT_NEAR(rect->anchored_position().x, 0.0f, 0.01f);
  // 29 + 45 = 74 frames after the start are 75 steps: 30 for the drop and 45 of the 90 that
  // follow. An even turn would stand at -180 degrees here, so a value below -200 shows the easing.
  app.frames(45);
  const float halfway = outgoing->transform().local_rotation().z;
  EXPECT_LT(halfway, -200.0f) << "half-way through one clockwise turn (eased)";
  EXPECT_GT(halfway, -360.0f);
  // Another 44 frames make 119 of the 120 steps, so turn, size and place are almost at their end
  // values. The single frame after these checks completes the 2 s.
  app.frames(44);
  ASSERT_TRUE(outgoing) << "still there just before the end";
  EXPECT_LT(outgoing->transform().local_rotation().z, -355.0f);
  EXPECT_NEAR(outgoing->transform().local_scale().x, 0.7f, 0.01f);
  EXPECT_NEAR(rect->anchored_position().x, -600.0f, 1.0f);
  EXPECT_NEAR(rect->anchored_position().y, -600.0f, 1.0f);
  app.frames(1);
  EXPECT_FALSE(outgoing) << "destroyed when the 2 s of steps end";
  EXPECT_EQ(cards().size(), 1u);
  EXPECT_FALSE(cards_mode().moveOutScreenSpawnObject);
}

TEST_F(CardsTest, AToyIsShownAndSpokenTrimmedWithItsToysPicture) {
  start_cards(8);
  app.frames(1);
  ASSERT_EQ(cards(), Strings{"Ball"});
  Object* card = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards/Ball");
  EXPECT_EQ(card->find_child("txt_ObjectName")->get_component<wb::Text>()->text(), "Ball");
  // The picture of a toy has the category in front of the word, while a common word's picture is
  // named by the word alone.
  EXPECT_EQ(card->find_child("ObjectImage")->get_component<wb::Image>()->picture().name(), "Toys_Ball.png");
  app.frames(180);
  EXPECT_EQ(spoken(), Strings{"Ball"});
}

TEST_F(CardsTest, AWordWithoutAssetsKeepsTheTemplatePictureAndIsSilent) {
  start_cards(5);
  app.frames(1);
  Object* card = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards/Unknownfruit");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->find_child("ObjectImage")->get_component<wb::Image>()->picture().is_valid());
  // 400 frames pass both the 3 s mark, when a word would be spoken, and the change to the next
  // card on frame 361.
  app.frames(400);
  EXPECT_TRUE(spoken().empty());
}

TEST_F(CardsTest, AnEmptyCategoryShowsItsTitleAndNoCard) {
  start_cards(4);
  app.frames(400);
  EXPECT_TRUE(cards().empty());
  EXPECT_EQ(cards_mode().currentCategoryName, "Domestic Animals");
  EXPECT_TRUE(spoken().empty());
  EXPECT_EQ(ParticleSpawner::ParticlePool->spawned_count(), 0u) << "no words, no pass, no balloons";
}

TEST_F(CardsTest, TheCloseButtonActsOnlyWhileInputIsAllowedAndStopsTheCards) {
  start_cards(1);
  app.frames(1);
  // The lock lasts 1 s and the card timer runs on through it, so the next card still comes exactly
  // 360 frames after the first.
  InputController::DisableInputForDelay(1.0f);
  click("Main/UICanvas/GamePlay/CommonWords_Mode/btn_Close");
  EXPECT_EQ(frames_until_new_card(370), 360) << "a locked press changes nothing";
  until_input_allowed();
  const size_t said = spoken().size();
  click("Main/UICanvas/GamePlay/CommonWords_Mode/btn_Close");
  EXPECT_FALSE(InputController::canInput());
  EXPECT_TRUE(book().IsShown()) << "the way home has begun";
  // 71 frames stop one short of the 72 that make 1.2 s, and the single frame further down
  // completes them.
  EXPECT_EQ(frames_until_new_card(71), -1) << "no new card until the screen is hidden";
  EXPECT_EQ(spoken().size(), said);
  app.frames(1);
  EXPECT_EQ(mode(), nullptr) << "the mode is destroyed with the play screen hidden at 1.2 s";
}

TEST_F(CardsTest, HidingThePlayScreenDestroysTheModeAndAllowsANewOne) {
  start_cards(1);
  app.frames(10);
  stack->OnBackButtonPressed(true);
  app.seconds(1.3);
  EXPECT_EQ(mode(), nullptr);
  // A subscription left behind would outlive the mode and hear the start event of the next one.
  EXPECT_FALSE(GamePlayUI::OnGameStartEvent.has_subscribers());
  until_input_allowed();
  stack->OnBackButtonPressed(true); // the picker
  start_cards(3);
  app.frames(1);
  EXPECT_EQ(cards().size(), 1u);
}
