/*
 * Follows the road from the home screen through the category picker into play and back, counting
 * frames of the simulated clock at 60 a second. Setup ends with the picker open and input allowed,
 * so a test starts with the picker above the home screen. After a press the timing tests advance
 * frame by frame, take a snapshot of the visible layers and look for the first frame on which a
 * condition holds. Each search goes on from where the former stopped, so the counts are added up
 * to give the time since the press.
 */
#include "learning/select_categories.h"
#include "tests/learning/play_fixture.h"

#include <gtest/gtest.h>

using wb::Object;
using wb::Ref;
using wb::test::PlayTest;
using Strings = std::vector<std::string>;

namespace {

// What the road looks like on one frame.
struct FrameState {
  bool book = false;
  bool play = false;
  bool home = false;
  bool picker = false;
  bool input = false;
  size_t cards = 0;
};

} // namespace

class PlayRoadTest : public PlayTest {
protected:
  // Both waits are needed because a press during a lock is dropped: the first lets the home
  // screen's opening lock pass, the second leaves the picker ready for a test's first click.
  void SetUp() override {
    PlayTest::SetUp();
    until_input_allowed();
    click("Main/UICanvas/MainScreen/btn_Play");
    until_input_allowed();
  }
  // find() passes over inactive objects, so play, home and picker tell whether a screen is shown,
  // not whether it exists. The values follow the field order of FrameState.
  FrameState state() {
    return {book().IsShown(),
            find("Main/UICanvas/GamePlay") != nullptr,
            find("Main/UICanvas/MainScreen") != nullptr,
            find("Main/UICanvas/SelectCategories") != nullptr,
            InputController::canInput(),
            cards().size()};
  }
  // The frame (1-based, after the press) on which f first holds, up to limit; -1 if never.
  template <class F> int first_frame(int limit, F f) {
    // The frame is run before the check, so a condition that holds already still costs one frame
    // and gives 1. On success the clock stays on the frame found, and a following search counts
    // from there.
    for (int i = 1; i <= limit; ++i) {
      app.frames(1);
      if (f(state())) return i;
    }
    return -1;
  }
};

TEST_F(PlayRoadTest, CategoryIdsAreReadAfterTheFirstUnderscore) {
  struct Case {
    const char* name;
    std::optional<int> id;
  };
  // The id is the whole piece between the first underscore and the next one: "Category_3_b" gives
  // 3, but "Category_7x" gives nothing, as trailing letters are not cut off.
  for (Case c : {Case{"Category_7", 7}, Case{"x_10", 10}, Case{"Category_3_b", 3}, Case{"Category", {}},
                 Case{"Category_", {}}, Case{"Category_x", {}}, Case{"Category_7x", {}}}) {
    EXPECT_EQ(SelectCategories::CategoryIdFromName(c.name), c.id) << c.name;
  }
}

TEST_F(PlayRoadTest, IntoPlayFromThePickerFrameByFrame) {
  app.audio->clear_records();
  click("Main/UICanvas/SelectCategories/Panel/Category_7");
  EXPECT_EQ(ui().SelectCategogyId, 7);
  EXPECT_EQ(ui().gameModeName, "CommonWords");
  FrameState now = state();
  EXPECT_TRUE(now.book) << "book layer on at the press";
  EXPECT_FALSE(now.input);
  ASSERT_EQ(app.audio->records(wb::AudioRecordKind::OneShot).size(), 1u) << "the click sound";

  // A second press within the lock is dropped.
  click("Main/UICanvas/SelectCategories/Panel/Category_2");
  EXPECT_EQ(ui().SelectCategogyId, 7);

  int play_at = first_frame(60, [](const FrameState& s) { return s.play; });
  EXPECT_EQ(play_at, 12) << "the play screen opens at 0.2 s";
  EXPECT_FALSE(state().home);
  EXPECT_FALSE(state().picker) << "the picker closed";
  EXPECT_TRUE(state().book);
  // 0.3 s is frame 18 and the card comes on the next, so this search takes 7 frames after the 12
  // already run. The literals 19 and 30 below stand for frames spent in the same way; if an
  // earlier search ends elsewhere, the later sums shift too.
  EXPECT_EQ(first_frame(60, [](const FrameState& s) { return s.cards == 1; }) + play_at, 19)
      << "the start event at 0.3 s, the first card a frame later";
  EXPECT_EQ(find("Main/UICanvas/GamePlay/CommonWords_Mode/Title")->get_component<wb::Text>()->text(), "Flowers");
  EXPECT_EQ(first_frame(60, [](const FrameState& s) { return s.input; }) + 19, 30) << "input allowed at 0.5 s";
  EXPECT_EQ(first_frame(60, [](const FrameState& s) { return !s.book; }) + 30, 36) << "book layer off at 0.6 s";
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "GamePlay"}));
}

TEST_F(PlayRoadTest, BackHomeFrameByFrameLandsInThePicker) {
  click("Main/UICanvas/SelectCategories/Panel/Category_1");
  app.seconds(1.0);
  ASSERT_TRUE(InputController::canInput());
  back_key(); // the frame of the key press is t = 0 of the way back
  EXPECT_TRUE(state().book);
  EXPECT_FALSE(state().input);
  // 1.2 s is 72 frames, counted after the frame that back_key() itself runs. The book layer then
  // needs 6 more frames and input another 12, which gives 78 and 90.
  int hidden = first_frame(120, [](const FrameState& s) { return !s.play; });
  EXPECT_EQ(hidden, 72) << "the play screen hidden at 1.2 s";
  EXPECT_TRUE(state().home);
  EXPECT_TRUE(state().picker) << "the picker is open again";
  EXPECT_EQ(mode(), nullptr);
  EXPECT_EQ(first_frame(60, [](const FrameState& s) { return !s.book; }) + hidden, 78) << "book layer off at 1.3 s";
  EXPECT_EQ(first_frame(60, [](const FrameState& s) { return s.input; }) + 78, 90) << "input allowed at 1.5 s";
  EXPECT_EQ(stack_names(), (Strings{"MainScreen", "SelectCategories"}));
}

TEST_F(PlayRoadTest, BackOnThePickerThenOnHomeQuits) {
  back_key();
  EXPECT_EQ(stack_names(), Strings{"MainScreen"});
  // A back key under a lock is lost, not queued, so the second press has to wait for input.
  until_input_allowed();
  back_key();
  EXPECT_TRUE(app.platform.application.quit_requested());
}
