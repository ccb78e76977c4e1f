/*
 * Exercises the child list popup end to end: its rows, scrolling, selection, hint, and the add,
 * delete, share and rename buttons. Tests seed children through the store, open the list from the
 * screen stack, press real controls and let simulated time pass, then compare the rows with what
 * the store holds. The store keeps children in the order they were added and the list shows them
 * reversed, so expected values for the two run in opposite directions. Time matters throughout: a
 * press locks input for a moment and screens open or close after a delay, so waits are chosen to
 * fall before or after those points.
 */
#include "profiles/add_edit_user_pop_up.h"
#include "profiles/app_share_call.h"
#include "tests/profiles/child_screens_fixture.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"
#include "storage/xml_parser.h"

#include <filesystem>

namespace wb::test {
namespace {

using ChildList = ChildScreensTest;

// The scroll offset is the y of the row container itself: 0 at the top, growing as the list moves
// down.
float scroll_of(Object* list) {
  return list->find_child("Panel/ListWindow/OptionSelection")->get_component<RectTransform>()->anchored_position().y;
}

TEST_F(ChildList, RowsShowTheNewestChildOnTopAndTheCurrentOneSelected) {
  add_children({"Mia", "Zoe"});
  // Adding a child also makes it current, so without this Zoe, added last, would be the selected
  // row.
  select("Mia");
  Object* list = open("AddEditUser");
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Zoe", "Mia", "Child 1"}));
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Mia"});
  const Color mia = child(list, "Panel/ListWindow/OptionSelection/Mia/Text")->get_component<Text>()->color();
  const Color zoe = child(list, "Panel/ListWindow/OptionSelection/Zoe/Text")->get_component<Text>()->color();
  EXPECT_EQ(mia, AddEditUserPopUp::k_selected_colour);
  EXPECT_EQ(zoe, AddEditUserPopUp::k_not_selected_colour);
  // Rows stack from the top, 80 apart.
  app.frames(1);
  // The oldest child is the third row, two steps of 80 below the first: -2 x 80 = -160.
  EXPECT_FLOAT_EQ(
      child(list, "Panel/ListWindow/OptionSelection/Child 1")->get_component<RectTransform>()->anchored_position().y,
      -160.0f);
}

// Tells apart the offset the popup asks for and the one that remains after the scroll view has
// limited it. With six children the rows run E, D, C, B, A, Child 1, so B has three rows above it
// and asks for 3 x 80 - 25 = 215, while C has two and asks for 0.
TEST_F(ChildList, ScrollsToTheCurrentChildWithinItsRows) {
  struct Case {
    int children;
    std::string current;
    float asked; // 80 for each row above the current child's, less 25, from four rows down
    float shown; // kept within the rows by the window's scroll view: six rows go to 6 x 80 - 320
  };
  const std::vector<std::string> six = {"A", "B", "C", "D", "E"};
  // Children are added but never removed between cases, so the counts here must not go down from
  // one case to the next.
  const std::vector<Case> cases = {{3, "Child 1", 0, 0},     {3, "A", 0, 0},     {3, "B", 0, 0},
                                   {6, "Child 1", 375, 160}, {6, "A", 295, 160}, {6, "B", 215, 160},
                                   {6, "C", 0, 0},           {6, "D", 0, 0},     {6, "E", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.children << " children, current " << c.current);
    // Tops the store up from its present count. Child 1 is already there, so i = 1 adds A and i =
    // 2 adds B; the first case of six goes on from i = 3 with C.
    for (int i = static_cast<int>(store().CheckUsersCount()); i < c.children; ++i) add_children({six[i - 1]});
    select(c.current);
    Object* list = open("AddEditUser");
    EXPECT_FLOAT_EQ(scroll_of(list), c.shown);
    auto* popup = list->get_component<AddEditUserPopUp>();
    // Sets the raw offset again, which can be read only until the next frame: for A it is 295 here
    // and 160 once that frame has run.
    popup->SetScrollPosition(false);
    EXPECT_FLOAT_EQ(scroll_of(list), c.asked);
    app.frames(1);
    EXPECT_FLOAT_EQ(scroll_of(list), c.shown);
    // Closes the list so that the next case opens it afresh and the scroll position is worked out
    // for the new current child.
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
}

// Child 1 is the bottom row, so the list opens at the limit of 160, which pushes exactly two rows
// of 80, E and D, out at the top.
TEST_F(ChildList, OnlyTheRowsInsideTheWindowAreDrawnAndTouched) {
  add_children({"A", "B", "C", "D", "E"});
  select("Child 1");
  Object* list = open("AddEditUser");
  // Looks for a graphic on the row object itself; graphics on its children, such as the text, do
  // not count.
  auto drawn = [&](const std::string& row) {
    const Object* o = child(list, "Panel/ListWindow/OptionSelection/" + row);
    for (const DrawnGraphic& d : ui_drawn_controls(app.world()))
      if (&d.graphic->object() == o) return true;
    return false;
  };
  // Hit-tests the centre of the row's toggle, so a toggle that is clipped away or covered by
  // another control counts as not touched.
  auto touched = [&](const std::string& row) {
    Object* toggle = child(list, "Panel/ListWindow/OptionSelection/" + row + "/Toggle");
    return ui_hit_test(app.world(), screen_center(*toggle)) == toggle;
  };
  // Scrolled to the bottom of six rows in a window four rows high: C, B, A and Child 1 show.
  EXPECT_FALSE(drawn("E"));
  EXPECT_FALSE(drawn("D"));
  EXPECT_TRUE(drawn("C"));
  EXPECT_TRUE(drawn("Child 1"));
  EXPECT_FALSE(touched("E"));
  EXPECT_TRUE(touched("Child 1"));
  EXPECT_FALSE(child(list, "Panel/MoreBelow")->active_self()) << "nothing lies below the last row";

  // Laid out, the list asks for no more frames until its rows change; scrolled to the top, the
  // rows follow the scroll view and the cue shows what lies below.
  auto* popup = list->get_component<AddEditUserPopUp>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->needs_update());
  auto* view = child(list, "Panel/ListWindow")->get_component<ScrollView>();
  ASSERT_NE(view, nullptr);
  view->scroll_to(0);
  // Scrolling alone does not make the popup ask for updates, yet one frame is enough for the
  // clipping and the cue to follow.
  EXPECT_FALSE(popup->needs_update());
  app.frames(1);
  EXPECT_TRUE(drawn("E"));
  EXPECT_FALSE(drawn("Child 1"));
  EXPECT_TRUE(touched("E"));
  EXPECT_TRUE(child(list, "Panel/MoreBelow")->active_self());
}

TEST_F(ChildList, AddButtonShowsWhileFewerThanTwentyChildren) {
  std::vector<std::string> names;
  // Eighteen names, Kid 2 to Kid 19, which with the initial Child 1 make nineteen, one short of
  // the limit.
  for (int i = 2; i <= 19; ++i) names.push_back("Kid " + std::to_string(i));
  add_children(names);
  ASSERT_EQ(store().CheckUsersCount(), 19);
  Object* list = open("AddEditUser");
  EXPECT_TRUE(child(list, "Panel/btn_Add")->active_self());
  // The twentieth child, added while the list is open, hides it.
  add_children({"Kid 20"});
  // Checked without running a frame: the open list reacts within the call that adds the child. The
  // reopening below covers the other path, where the limit is already reached when the list opens.
  EXPECT_FALSE(child(list, "Panel/btn_Add")->active_self());
  stack->OnBackButtonPressed(true);
  app.frames(2);
  EXPECT_FALSE(child(open("AddEditUser"), "Panel/btn_Add")->active_self());
}

TEST_F(ChildList, HintShowsUntilAFormWasConfirmedAndHidesOnAdd) {
  Object* list = open("AddEditUser");
  EXPECT_TRUE(child(list, "Panel/HintImage")->active_self());
  press(list, "Panel/btn_Add");
  EXPECT_FALSE(child(list, "Panel/HintImage")->active_self());
  EXPECT_EQ(top_name(), "AddUserDetails");
  // The first call closes the form and the second the list. Leaving the form unconfirmed does not
  // use up the hint, so it is back on the next opening.
  stack->OnBackButtonPressed(true);
  stack->OnBackButtonPressed(true);
  app.frames(2);
  EXPECT_TRUE(child(open("AddEditUser"), "Panel/HintImage")->active_self());
  stack->OnBackButtonPressed(true);
  app.frames(2);
  // Sets the stored flag directly, in place of confirming a form.
  StoredPreferences::Set(StoredPreferences::IsFirstTimeUserAdd, 1);
  EXPECT_FALSE(child(open("AddEditUser"), "Panel/HintImage")->active_self());
}

TEST_F(ChildList, FirstAddPressHidesTheSettingsMarkerForGood) {
  Object& control = app.world().create_object("AddChild");
  Object& marker = app.world().create_object("Txt-ADD", &control);
  Object* list = open("AddEditUser");
  // The popup is handed its settings control by hand, and again after the reopening, since the
  // marker is found through this reference.
  list->get_component<AddEditUserPopUp>()->AddChildSettingScreen = &control;
  press(list, "Panel/btn_Add");
  EXPECT_FALSE(marker.active_self());
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::DoesAddBtnClickedOnce), 1);
  stack->OnBackButtonPressed(true);
  stack->OnBackButtonPressed(true);
  app.frames(2);
  // Shown again on purpose: with the stored flag already at 1, the second press must leave the
  // marker alone.
  marker.set_active(true);
  list = open("AddEditUser");
  list->get_component<AddEditUserPopUp>()->AddChildSettingScreen = &control;
  press(list, "Panel/btn_Add");
  EXPECT_TRUE(marker.active_self());
}

TEST_F(ChildList, TogglesSelectAtOnceAndTheSelectedOneStaysOn) {
  add_children({"Mia"});
  Object* list = open("AddEditUser");
  events_seen = 0;
  // The event belongs to the class, not to this test, and the handler captures the fixture, so it
  // has to be unsubscribed before the test ends.
  const auto id = MultiUserController::onCurrentChildChange.subscribe([this] { ++events_seen; });
  const size_t before = clicks();
  // Switching the current child's toggle off is undone at once, with no change event and the store
  // untouched.
  row_toggle(list, "Mia")->set_is_on(false); // a tap on the selected row
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Mia"});
  EXPECT_EQ(events_seen, 0);
  EXPECT_EQ(store().CurrentActiveChildName, "Mia");
  row_toggle(list, "Child 1")->set_is_on(true);
  EXPECT_EQ(store().CurrentActiveChildName, "Child 1");
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Child 1"});
  EXPECT_EQ(events_seen, 1);
  // One click sound for each of the two toggle changes, the undone one included.
  EXPECT_EQ(clicks(), before + 2);
  EXPECT_FALSE(child(list, "Panel/StopToggle")->get_component<Image>()->raycast_target());
  MultiUserController::onCurrentChildChange.unsubscribe(id);
}

// The last child cannot be deleted: the press makes no sound, opens no confirmation and leaves
// input unlocked.
TEST_F(ChildList, DeleteDoesNothingWithASingleChild) {
  Object* list = open("AddEditUser");
  const size_t before = clicks();
  press(list, "Panel/ListWindow/OptionSelection/Child 1/btn_DeleteStudent");
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(top_name(), "AddEditUser");
  EXPECT_TRUE(InputController::canInput());
}

// The delete confirmation over the list, for the row of `name`.
class DeleteConfirmation : public ChildScreensTest {
protected:
  // Returns once the confirmation is on top but while the press still locks input. Tests that need
  // an accepted answer wait another 0.3 seconds.
  Object* open_delete(const std::string& name) {
    list = open("AddEditUser");
    button(list, "Panel/ListWindow/OptionSelection/" + name + "/btn_DeleteStudent")->press();
    app.seconds(0.35);
    EXPECT_EQ(top_name(), "DeleteUserFromGame");
    return top();
  }
  Object* list = nullptr;
};

// The deleted child was current, so the selection has to move: it goes to Child 1, the bottom row
// and the first in the store.
TEST_F(DeleteConfirmation, DeletingTheCurrentChildSelectsTheBottomRow) {
  add_children({"Mia", "Zoe"});
  select("Mia");
  Object* confirm = open_delete("Mia");
  app.seconds(0.3);
  button(confirm, "Panel/btn_Yes")->press();
  app.frames(2);
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Zoe"}));
  EXPECT_EQ(store().CurrentActiveChildName, "Child 1");
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Zoe", "Child 1"}));
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Child 1"});
  EXPECT_EQ(top_name(), "AddEditUser");
}

// Deleting does not wait for the lock, but closing the dialog does depend on it. Once the child is
// gone a second Yes has nothing to act on, so it neither clicks nor closes, and No is the way out.
TEST_F(DeleteConfirmation, YesWhileLockedDeletesButStaysOpenWithNothingPending) {
  add_children({"Mia"});
  Object* confirm = open_delete("Mia");
  ASSERT_FALSE(InputController::canInput()); // the delete press still locks input
  button(confirm, "Panel/btn_Yes")->press();
  app.frames(1);
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), std::vector<std::string>{"Child 1"});
  EXPECT_EQ(top_name(), "DeleteUserFromGame");
  app.seconds(0.3);
  const size_t before = clicks();
  button(confirm, "Panel/btn_Yes")->press();
  app.frames(1);
  EXPECT_EQ(top_name(), "DeleteUserFromGame");
  EXPECT_EQ(clicks(), before);
  button(confirm, "Panel/btn_No")->press();
  app.frames(1);
  EXPECT_EQ(top_name(), "AddEditUser");
}

TEST_F(DeleteConfirmation, NoAndCloseKeepTheChild) {
  add_children({"Mia"});
  for (const char* answer : {"Panel/btn_No", "Panel/btn_Close"}) {
    Object* confirm = open_delete("Mia");
    app.seconds(0.3);
    button(confirm, answer)->press();
    app.frames(1);
    EXPECT_EQ(top_name(), "AddEditUser") << answer;
    EXPECT_EQ(store().CheckUsersCount(), 2) << answer;
    // Closes the list too, because open_delete opens a new one for the next answer.
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
}

TEST_F(DeleteConfirmation, WordingNamesNoChild) {
  add_children({"Mia"});
  Object* confirm = open_delete("Mia");
  const std::string wording = child(confirm, "Panel/txtMessage")->get_component<Text>()->text();
  EXPECT_FALSE(wording.empty());
  EXPECT_EQ(wording.find("Mia"), std::string::npos);
}

// The shared call comes between 0.45 and 0.55 seconds after the press. A press made before
// anything was installed is dropped, not kept for later.
TEST_F(ChildList, ShareGoesThroughTheInstalledCall) {
  Object* list = open("AddEditUser");
  std::vector<std::string> shared;
  press(list, "Panel/btn_Share", 0.6); // nothing installed: nothing happens
  Object& sharer = app.world().create_object("Sharer");
  AppShareCall::Install(sharer.add_component<Image>(),
                        [&](const std::string& app_name) { shared.push_back(app_name); });
  EXPECT_TRUE(shared.empty());
  press(list, "Panel/btn_Share", 0.45);
  EXPECT_TRUE(shared.empty());
  app.seconds(0.1);
  EXPECT_EQ(shared, std::vector<std::string>{"General"});
  // The installed call lasts only as long as the component it was installed with; after the
  // destruction has been carried out, Share reports false.
  app.world().destroy(sharer);
  app.frames(1);
  EXPECT_FALSE(AppShareCall::Share("General"));
}

// The list stays open beneath the form, and the same object is read afterwards, so its rows must
// have been updated in place.
TEST_F(ChildList, AChildAddedThroughTheFormComesOnTopSelected) {
  Object* list = open("AddEditUser");
  press(list, "Panel/btn_Add");
  Object* form = top();
  type(form, "Mia");
  press(form, "Panel/btn_Add");
  EXPECT_EQ(top_name(), "AddEditUser");
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Mia", "Child 1"}));
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Mia"});
}

} // namespace
} // namespace wb::test

namespace wb::test {
namespace {

// The list's rows stay true to the store when the list of children cannot be saved: the file is
// replaced by a directory of its name, so that every save of it fails.
class UnsavedChildList : public ChildScreensTest {
protected:
  // Call this only after the children have been added and just before the action under test, since
  // earlier saves need the real file.
  void block_list() {
    const std::filesystem::path file = XMLParser::DataDirectory() / "UserData.xml";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
  }
};

TEST_F(UnsavedChildList, ADeletionThatCannotBeSavedKeepsTheRow) {
  add_children({"Mia"});
  Object* list = open("AddEditUser");
  button(list, "Panel/ListWindow/OptionSelection/Mia/btn_DeleteStudent")->press();
  // Long enough for the confirmation to open and for the input lock of the press to run out.
  app.seconds(0.9);
  block_list();
  press(top(), "Panel/btn_Yes");
  // The store still counts both children, so the failed save undoes the deletion there as well as
  // in the row.
  EXPECT_EQ(store().CheckUsersCount(), 2);
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Mia", "Child 1"}));
}

TEST_F(UnsavedChildList, ARenameThatCannotBeSavedGivesTheRowItsNameBack) {
  add_children({"Mia"});
  Object* list = open("AddEditUser");
  button(list, "Panel/ListWindow/OptionSelection/Mia/btn_EditStudentName")->press();
  app.seconds(0.9);
  Object* form = top();
  ASSERT_EQ(form->name(), "EditUserDetails");
  field(form)->set_text("Mila");
  block_list();
  press(form, "Panel/btn_Save");
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Mia", "Child 1"}));
  // The row's object name and its visible text are separate, so both must be back at the old name.
  EXPECT_EQ(child(list, "Panel/ListWindow/OptionSelection/Mia/Text")->get_component<Text>()->text(), "Mia");
}

} // namespace
} // namespace wb::test
