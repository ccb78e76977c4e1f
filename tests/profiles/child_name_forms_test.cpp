#include "effects/particle_spawner.h"
#include "profiles/child_name_form.h"
#include "tests/profiles/child_screens_fixture.h"

namespace wb::test {
namespace {

using Forms = ChildScreensTest;

// The character rule and the limit hold for typed text (one character a call) and for pasted
// text (the whole text in one call) alike, in both forms.
TEST_F(Forms, CharacterRuleAndLimitForTypedAndPastedText) {
  struct Case {
    std::string input;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"Tom_2!", "Tom2"},
      {"\xC3\x89lodie", "lodie"},                             // an accented capital E is refused
      {"\xD0\x9C\xD0\xB8\xD1\x8F", ""},                       // Cyrillic letters
      {"\xE5\xB0\x8F\xE6\x98\x8E Li", " Li"},                 // Chinese letters, then a space
      {"Mia Rose", "Mia Rose"},                               //
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"}, // 26 letters, the first 20 kept
      {"a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u", "abcdefghijklmnopqrst"},
  };
  select("Child 1");
  for (const std::string screen : {"AddUserDetails", "EditUserDetails"}) {
    for (const Case& c : cases) {
      for (bool pasted : {false, true}) {
        Object* form = open(screen);
        ASSERT_NE(form, nullptr);
        field(form)->set_text("");
        if (pasted)
          type(form, c.input);
        else
          type_each(form, c.input);
        EXPECT_EQ(field(form)->text(), c.kept) << screen << (pasted ? " pasted " : " typed ") << c.input;
        stack->OnBackButtonPressed(true);
        app.frames(2);
      }
    }
  }
  EXPECT_EQ(field(open("AddUserDetails"))->character_limit(), ChildNameForm::k_character_limit);
}

TEST_F(Forms, AddFormConfirmStartsDisabledAndFollowsTheTrimmedText) {
  Object* form = open("AddUserDetails");
  Button* confirm = button(form, "Panel/btn_Add");
  Text* label = child(form, "Panel/btn_Add/Text")->get_component<Text>();
  EXPECT_FALSE(confirm->interactable());
  EXPECT_FALSE(label->outline());
  type(form, "   ");
  EXPECT_FALSE(confirm->interactable());
  type(form, "M");
  EXPECT_TRUE(confirm->interactable());
  EXPECT_TRUE(label->outline());
}

TEST_F(Forms, AddingTrimsTheNameSelectsTheChildAndClosesAfterAMoment) {
  Object* form = open("AddUserDetails");
  type(form, " Mia ");
  button(form, "Panel/btn_Add")->press();
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
  EXPECT_EQ(store().CurrentActiveChildName, "Mia");
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::IsFirstTimeUserAdd), 1);
  Object* balloons = find("Main/UICanvas/Balloons(Clone)");
  ASSERT_NE(balloons, nullptr) << "the new child is celebrated";
  EXPECT_TRUE(balloons->active_in_hierarchy());
  app.seconds(0.35);
  EXPECT_EQ(top_name(), "AddUserDetails");
  app.seconds(0.1);
  EXPECT_NE(top_name(), "AddUserDetails");
  EXPECT_TRUE(balloons->active_in_hierarchy()) << "the balloons outlast the form";
}

TEST_F(Forms, NameInAnotherLetterCaseShowsTheMessageForASecondThenEmptiesTheField) {
  Object* form = open("AddUserDetails");
  type(form, "child 1");
  button(form, "Panel/btn_Add")->press();
  Object* message = child(form, "Panel/AlreadyAddText");
  EXPECT_TRUE(message->active_self());
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::IsFirstTimeUserAdd), 1);
  app.seconds(0.95);
  EXPECT_TRUE(message->active_self());
  EXPECT_EQ(field(form)->text(), "child 1");
  app.seconds(0.1);
  EXPECT_FALSE(message->active_self());
  EXPECT_EQ(field(form)->text(), "");
  EXPECT_FALSE(button(form, "Panel/btn_Add")->interactable());
  EXPECT_EQ(store().CheckUsersCount(), 1);
  EXPECT_EQ(top_name(), "AddUserDetails");
  EXPECT_EQ(ParticleSpawner::ParticlePool->spawned_count(), 0u) << "a refused name gets no balloons";
}

TEST_F(Forms, CloseAddsNothing) {
  Object* form = open("AddUserDetails");
  type(form, "Zoe");
  press(form, "Panel/btn_Close");
  EXPECT_NE(top_name(), "AddUserDetails");
  EXPECT_EQ(store().CheckUsersCount(), 1);
}

// The rename form on the child list's row of `name`, as the list hands it over.
class RenameForm : public ChildScreensTest {
protected:
  Object* open_rename(const std::string& name) {
    list = open("AddEditUser");
    button(list, "Panel/ListWindow/OptionSelection/" + name + "/btn_EditStudentName")->press();
    app.seconds(0.35);
    EXPECT_EQ(top_name(), "EditUserDetails");
    app.seconds(0.3); // the lock of the press runs out
    return top();
  }
  void confirm(Object* form) { button(form, "Panel/btn_Save")->press(); }
  bool message_shown(Object* form) { return child(form, "Panel/AlreadyAddText")->active_self(); }
  Object* list = nullptr;
};

TEST_F(RenameForm, OpensWithTheNameAndAnUntouchedConfirmChangesNothing) {
  add_children({"Mia"});
  Object* form = open_rename("Mia");
  EXPECT_EQ(field(form)->text(), "Mia");
  EXPECT_TRUE(button(form, "Panel/btn_Save")->interactable());
  confirm(form);
  EXPECT_FALSE(message_shown(form));
  app.seconds(0.25);
  EXPECT_EQ(top_name(), "EditUserDetails");
  app.seconds(0.1);
  EXPECT_EQ(top_name(), "AddEditUser");
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
}

TEST_F(RenameForm, NamesThatAnyChildHoldsAreRefused) {
  add_children({"Mia"});
  struct Case {
    std::string typed;
    const char* why;
  };
  for (const Case& c : {Case{"mia", "its own name in another case"}, Case{"Child 1", "another child's name"},
                        Case{"CHILD 1", "another child's name in another case"}}) {
    Object* form = open_rename("Mia");
    field(form)->set_text(c.typed);
    confirm(form);
    EXPECT_TRUE(message_shown(form)) << c.why;
    app.seconds(1.1);
    EXPECT_FALSE(message_shown(form)) << c.why;
    EXPECT_EQ(field(form)->text(), c.typed) << c.why;
    EXPECT_EQ(top_name(), "EditUserDetails") << c.why;
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"})) << c.why;
    stack->OnBackButtonPressed(true);
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
}

// The child's own name is not taken by anyone else: after an edit that comes back to it (trimmed),
// confirming closes the form as an untouched confirm does, without the message.
TEST_F(RenameForm, EditingBackToTheOldNameClosesWithoutChangeOrMessage) {
  add_children({"Mia"});
  for (const std::string typed : {"", " "}) {
    Object* form = open_rename("Mia");
    type(form, "x");
    field(form)->apply_key(EditKey::Backspace);
    if (!typed.empty()) type(form, typed);
    EXPECT_EQ(field(form)->text(), "Mia" + typed);
    confirm(form);
    EXPECT_FALSE(message_shown(form)) << "typed '" << typed << "'";
    app.seconds(0.4);
    EXPECT_EQ(top_name(), "AddEditUser");
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
    stack->OnBackButtonPressed(true);
    app.seconds(0.5); // the confirm's lock of input runs out
  }
}

TEST_F(RenameForm, ANewNameRenamesTheChildAndItsRow) {
  add_children({"Mia"});
  Object* form = open_rename("Mia");
  field(form)->set_text(" Mila ");
  confirm(form);
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mila"}));
  EXPECT_EQ(store().CurrentActiveChildName, "Mila");
  app.seconds(0.4);
  EXPECT_EQ(top_name(), "AddEditUser");
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Mila", "Child 1"}));
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Mila"});
  EXPECT_EQ(child(list, "Panel/ListWindow/OptionSelection/Mila/Text")->get_component<Text>()->text(), "Mila");
}

} // namespace
} // namespace wb::test
