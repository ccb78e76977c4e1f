/*
 * Tests the child switcher of the home screen against the real profile store. Changes go in
 * through the store or through the drop-down; the tests read back the drop-down's options and
 * caption, the backdrop, the stored preferences and the order of the store's events. The fixture
 * records those events by name from its set-up on, so a test that compares them clears the list
 * just before the step it examines. Many steps are ignored while input is locked, which is why
 * waits and deliberate locks stand between them.
 */
#include "learning/main_screen_user_popup.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using wb::test::MainSceneTest;
using Strings = std::vector<std::string>;

namespace {
constexpr const char* k_switcher = "Main/UICanvas/MainScreen/UserSwitcher";
} // namespace

// The switcher on the real home screen, with the real profile store of the main scene.
class SwitcherTest : public MainSceneTest {
protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    until_input_allowed();
    // The order of the ids matters: TearDown unsubscribes each one by its index from the event it
    // belongs to.
    m_ids = {MultiUserController::onCurrentChildChange.subscribe([this] { events.push_back("onCurrentChildChange"); }),
             MultiUserController::onVisibleModeChange.subscribe([this] { events.push_back("onVisibleModeChange"); }),
             MultiUserController::onLoadChildData.subscribe([this] { events.push_back("onLoadChildData"); })};
  }
  // The handlers capture this fixture, while the events are reached through the class and not
  // through the fixture, so the handlers have to go before the fixture does.
  void TearDown() override {
    MultiUserController::onCurrentChildChange.unsubscribe(m_ids[0]);
    MultiUserController::onVisibleModeChange.unsubscribe(m_ids[1]);
    MultiUserController::onLoadChildData.unsubscribe(m_ids[2]);
    MainSceneTest::TearDown();
  }

  MultiUserController& store() { return *MultiUserController::Instance(); }
  MainScreenUserPopup& popup() { return *find(k_switcher)->get_component<MainScreenUserPopup>(); }
  wb::Dropdown& dropdown() { return *popup().DropDownBtn.get(); }
  // Hiding is read from the canvas: a hidden switcher is still found in the tree, with its canvas
  // disabled.
  bool shown() { return find(k_switcher)->get_component<wb::Canvas>()->enabled(); }
  bool backdrop() { return app.world().root().find_child(std::string(k_switcher) + "/Img-BlackBG")->active_self(); }
  // Counts every one-shot so far, so tests compare it with a count taken just before the step.
  size_t clicks() { return app.audio->records(wb::AudioRecordKind::OneShot).size(); }
  // The fallback text tells a key that was not stored from one stored as empty text, which some
  // tests expect.
  std::string preference(std::string_view key) { return app.engine->preferences().get_text(key, "(absent)"); }

  // What the add form does once its name is confirmed.
  void add_with_form(const std::string& name) {
    // Set before the add, because the switcher refreshes when the children change and has to find
    // the mark by then. Without it the added child leaves the switcher hidden.
    StoredPreferences::Set(StoredPreferences::IsFirstTimeUserAdd, 1);
    store().OnAddNewUser(name, true);
  }
  // A tap on the drop-down: the drop-down opens its list first, then the switcher hears the tap.
  void open_list() {
    dropdown().show();
    popup().OnPointerClickClick();
  }

  std::vector<std::string> events;

private:
  std::vector<wb::SubscriptionId> m_ids;
};

TEST_F(SwitcherTest, HiddenUntilAFormWasConfirmedEvenWhenChildrenChange) {
  EXPECT_FALSE(shown()) << "a first start with only the default child";
  EXPECT_TRUE(dropdown().options().empty());
  store().OnAddNewUser("Mia", true);
  EXPECT_FALSE(shown()) << "a child added without a confirmed form";
  EXPECT_TRUE(dropdown().options().empty());

  add_with_form("Leo");
  EXPECT_TRUE(shown());
  EXPECT_EQ(dropdown().options(), (Strings{"Leo", "Child 1", "Mia"}));
}

TEST_F(SwitcherTest, TheCurrentChildFirstThenTheOthersInTheOrderAdded) {
  struct Case {
    std::function<void(MultiUserController&)> change;
    Strings expected;
    const char* what;
  };
  add_with_form("Mia");
  EXPECT_EQ(dropdown().options(), (Strings{"Mia", "Child 1"}));
  // The cases run in this order on one store, each starting from the result of the one before, so
  // they cannot be reordered or run alone. OnEditUserDetails takes the new name first and the old
  // one second; a renamed child keeps its place.
  const Case cases[] = {
      {[](MultiUserController& s) { s.OnAddNewUser("Leo", true); }, {"Leo", "Child 1", "Mia"}, "add Leo"},
      {[](MultiUserController& s) { s.SetCurrentActiveChild("Child 1", true); },
       {"Child 1", "Mia", "Leo"},
       "Child 1 chosen in the child list"},
      {[](MultiUserController& s) { s.OnEditUserDetails("Mila", "Mia"); },
       {"Child 1", "Mila", "Leo"},
       "rename a child that is not current"},
      {[](MultiUserController& s) { s.OnEditUserDetails("Kid", "Child 1"); },
       {"Kid", "Mila", "Leo"},
       "rename the current child"},
      {[](MultiUserController& s) { s.OnDeleteXml("Leo"); }, {"Kid", "Mila"}, "delete a child that is not current"},
      {[](MultiUserController& s) { s.OnDeleteXml("Kid"); }, {"Mila"}, "delete the current child"},
  };
  for (const Case& c : cases) {
    c.change(store());
    EXPECT_EQ(dropdown().options(), c.expected) << c.what;
    // The current child stands at the front, so the selected index stays 0 whichever child that
    // is.
    EXPECT_EQ(dropdown().value(), 0) << c.what;
    EXPECT_EQ(dropdown().caption_text()->text(), c.expected.front()) << c.what;
  }
}

TEST_F(SwitcherTest, ChoosingAnotherChildMakesItCurrentAndShowsItFirst) {
  add_with_form("Mia");
  // Leo becomes current, which makes the options Leo, Child 1, Mia; index 2 chosen below is
  // therefore Mia.
  store().OnAddNewUser("Leo", true);
  open_list();
  ASSERT_TRUE(dropdown().is_expanded());
  EXPECT_TRUE(backdrop());
  EXPECT_FALSE(find(std::string(k_switcher) + "/Blocker")->get_component<wb::Canvas>()->enabled())
      << "taps outside the list reach the backdrop";
  events.clear();
  // Taken after the list is open, so that a sound from opening it is not counted.
  const size_t before = clicks();

  dropdown().choose(2); // Mia's entry, as a tap on it does
  EXPECT_EQ(events, (Strings{"onLoadChildData", "onCurrentChildChange", "onVisibleModeChange"}));
  EXPECT_EQ(store().CurrentActiveChildName, "Mia");
  EXPECT_EQ(preference("CurrentActiveChild"), "Mia");
  EXPECT_EQ(preference("SelectChildName"), "Mia");
  EXPECT_EQ(dropdown().options(), (Strings{"Mia", "Child 1", "Leo"}));
  EXPECT_EQ(dropdown().caption_text()->text(), "Mia");
  EXPECT_FALSE(dropdown().is_expanded());
  EXPECT_FALSE(backdrop());
  EXPECT_EQ(clicks(), before + 1) << "one click sound";
}

TEST_F(SwitcherTest, ChoosingTheCurrentChildOrChoosingWhileLockedChangesNothing) {
  add_with_form("Mia");
  store().OnAddNewUser("Leo", true);
  events.clear();
  open_list();
  // Index 0 is Leo, who is already current, so no event may follow and the stored choice stays
  // empty.
  dropdown().choose(0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(preference("SelectChildName"), "");
  EXPECT_FALSE(backdrop());

  until_input_allowed();
  open_list();
  // Locked after the list has opened, so that the lock meets the choice and not the opening. Index
  // 1 is Child 1, a real change, which leaves the lock as the reason for refusing it.
  InputController::DisableInputForDelay(0.5f);
  dropdown().choose(1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(store().CurrentActiveChildName, "Leo");
  EXPECT_EQ(preference("SelectChildName"), "");
  EXPECT_EQ(dropdown().caption_text()->text(), "Leo") << "still naming the current child";
}

TEST_F(SwitcherTest, TheBackdropClosesTheListOnlyWhileInputIsAllowed) {
  add_with_form("Mia");
  open_list();
  InputController::DisableInputForDelay(0.5f);
  // Calls the handler directly, so that it has to check the lock itself; the tap further down goes
  // through click().
  popup().OnBlackBgClick();
  EXPECT_TRUE(backdrop()) << "a tap while input is locked leaves the list open";
  EXPECT_TRUE(dropdown().is_expanded());

  until_input_allowed();
  const size_t before = clicks();
  click(std::string(k_switcher) + "/Img-BlackBG");
  EXPECT_FALSE(backdrop());
  EXPECT_FALSE(dropdown().is_expanded());
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_FALSE(InputController::canInput()) << "the close locks input";
  EXPECT_EQ(store().CurrentActiveChildName, "Mia");
}

TEST_F(SwitcherTest, ALongListFitsTheScreenAtEveryShapeAndScrollsToItsLastEntry) {
  // The loop adds 19 children to the default one. The last added, Kid 20, is current and takes
  // index 0, Child 1 takes 1, and Kid 2 to Kid 19 follow at 2 to 19, which is why the last item is
  // named "Item 19: Kid 19".
  for (int i = 2; i <= 20; ++i) add_with_form("Kid " + std::to_string(i));
  ASSERT_EQ(dropdown().options().size(), 20u);
  for (wb::Vec2 screen : {wb::Vec2{1136, 640}, wb::Vec2{1024, 768}, wb::Vec2{2400, 1080}, wb::Vec2{1024, 1366}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    app.engine->input().resize_screen(screen);
    // A frame has to pass after the resize, and another after the list opens, before rectangles
    // are measured.
    app.frames(1);
    open_list();
    app.frames(1);
    ASSERT_TRUE(dropdown().is_expanded());
    wb::Object* list = dropdown().list();
    const wb::Rect shown = wb::screen_rect(*list);
    EXPECT_GE(shown.y, 0.0f);
    EXPECT_LE(shown.y + shown.height, screen.y) << "the list ends on the screen";
    auto* view = list->get_component_in_children<wb::ScrollView>();
    ASSERT_NE(view, nullptr);
    const float entry = 96.0f;
    EXPECT_FLOAT_EQ(view->content()->size().y, 20 * entry) << "the content holds every entry";
    // The scroll range is the content less the list's own height: 20 entries of 96 make 1920, so a
    // list 480 high would scroll by 1440.
    EXPECT_FLOAT_EQ(view->max_scroll(), 20 * entry - list->get_component<wb::RectTransform>()->size().y);
    EXPECT_TRUE(view->more_below()->active_self());
    // Scrolled to its end, the last entry lies wholly inside the list's window.
    view->scroll_to(view->max_scroll());
    app.frames(1);
    wb::Object* last = list->find_child("Viewport/Content/Item 19: Kid 19");
    ASSERT_NE(last, nullptr);
    const wb::Rect at = wb::screen_rect(*last);
    // Half a pixel is allowed for rounding. The list's rectangle from before the scroll still
    // holds, since scrolling moves the content and not the list.
    EXPECT_GE(at.y, shown.y - 0.5f);
    EXPECT_LE(at.y + at.height, shown.y + shown.height + 0.5f);
    EXPECT_FALSE(view->more_below()->active_self());
    dropdown().hide();
    // Takes the backdrop away as well; this close locks input, and the wait below gives the lock
    // time to end before the next screen shape opens the list.
    popup().OnBlackBgClick();
    app.seconds(0.6);
  }
}
