#include "effects/particle_spawner.h"
#include "profiles/child_name_form.h"
#include "storage/xml_parser.h"
#include "tests/profiles/child_screens_fixture.h"

#include <filesystem>

namespace wb::test {
namespace {

using Forms = ChildScreensTest;

// The character rule and the limit hold for typed text (one character a call) and for pasted
// text (the whole text in one call) alike, in both forms: letters of every script pass with their
// marks, and what could not stand in a file name is refused, with a note that says so.
TEST_F(Forms, CharacterRuleAndLimitForTypedAndPastedText) {
  struct Case {
    std::string input;
    std::string kept;
  };
  const std::string forty(40, 'a');
  const std::vector<Case> cases = {
      {"Tom_2!", "Tom2"},
      {"\xC3\x89lodie", "\xC3\x89lodie"},                             // an accented capital E
      {"\xD0\x9C\xD0\xB8\xD1\x8F", "\xD0\x9C\xD0\xB8\xD1\x8F"},       // Cyrillic letters
      {"\xE5\xB0\x8F\xE6\x98\x8E Li", "\xE5\xB0\x8F\xE6\x98\x8E Li"}, // Chinese letters, then a space
      {"Zo\xC3\xAB Anne-Marie O'Brien Jos\xC3\xA9", "Zo\xC3\xAB Anne-Marie O'Brien Jos\xC3\xA9"},
      {"../a/b.c:d\\e", "abcde"}, // nothing of a path
      {"\xE2\x80\xAE"
       "ab\xE2\x80\x8B"
       "c",
       "abc"},                    // a right-to-left override and a zero-width space
      {"Mia\tRose\n", "MiaRose"}, // control characters
      {forty + "bcdef", forty},   // 45 letters, the first 40 kept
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
        // A refused character is told; only the limit cuts text short without a note.
        const bool refused = c.input != c.kept && c.input.size() != 45;
        Object* note = child(form, "Panel/NoteText");
        EXPECT_EQ(note->active_self(), refused) << screen << " " << c.input;
        if (refused) {
          EXPECT_EQ(note->get_component<Text>()->text(), ChildNameForm::k_refused_character_note);
        }
        stack->OnBackButtonPressed(true);
        app.frames(2);
      }
    }
  }
  EXPECT_EQ(field(open("AddUserDetails"))->character_limit(), ChildNameForm::k_character_limit);
}

// Hyphens and apostrophes stand between letters; a name that is taken in another letter case of
// any script, or in another Unicode form of the same letters, is taken.
TEST_F(Forms, NamesOfEveryScriptAreComposedAndComparedWithoutLetterCase) {
  struct Case {
    std::string typed;
    const char* outcome; // "added", "taken" or the note shown
    std::string stored = {};
  };
  const std::vector<Case> cases = {
      {"Zo\xC3\xAB Anne-Marie O'Brien Jos\xC3\xA9", "added", "Zo\xC3\xAB Anne-Marie O'Brien Jos\xC3\xA9"},
      {"ZO\xC3\x8B ANNE-MARIE O'BRIEN JOS\xC3\x89", "taken"}, // the same in capitals
      {"Jos\x65\xCC\x81", "added", "Jos\xC3\xA9"},            // e and a combining acute: stored composed
      {"jos\xC3\xA9", "taken"},
      {"\xD0\x9C\xD0\xB8\xD1\x8F", "added", "\xD0\x9C\xD0\xB8\xD1\x8F"},
      {"\xD0\xBC\xD0\xB8\xD1\x8F", "taken"}, // the same Cyrillic name in small letters
      {"Anne-", ChildNameForm::k_misplaced_joiner_note},
      {"'Tis", ChildNameForm::k_misplaced_joiner_note},
      {"Anne--Marie", ChildNameForm::k_misplaced_joiner_note},
      {"O' Brien", ChildNameForm::k_misplaced_joiner_note},
      {"userdata", "taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<std::string> before = store().LoadCreatedUserDataFromAddUser();
    Object* form = open("AddUserDetails");
    type(form, c.typed);
    button(form, "Panel/btn_Add")->press();
    app.frames(2);
    const std::string outcome = c.outcome;
    if (outcome == "added") {
      EXPECT_EQ(store().LoadCreatedUserDataFromAddUser().back(), c.stored);
      EXPECT_EQ(store().CurrentActiveChildName, c.stored);
      app.seconds(0.6);
      continue;
    }
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), before);
    if (outcome == "taken") {
      EXPECT_TRUE(child(form, "Panel/AlreadyAddText")->active_self());
    } else {
      EXPECT_TRUE(child(form, "Panel/NoteText")->active_self());
      EXPECT_EQ(child(form, "Panel/NoteText")->get_component<Text>()->text(), outcome);
    }
    app.seconds(1.2);
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
  // The names are the stems of their files, and read back as they were stored.
  EXPECT_TRUE(std::filesystem::exists(XMLParser::DataDirectory() / "Jos\xC3\xA9.xml"));
}

TEST_F(Forms, AddFormConfirmStartsDisabledAndFollowsTheTrimmedText) {
  Object* form = open("AddUserDetails");
  Button* confirm = button(form, "Panel/btn_Add");
  Text* label = child(form, "Panel/btn_Add/Text")->get_component<Text>();
  EXPECT_FALSE(confirm->interactable());
  EXPECT_FALSE(label->outline());
  type(form, "   ");
  EXPECT_FALSE(confirm->interactable());
  // Text is added to what the field holds, so it now reads three spaces and an M, which trims to
  // one letter.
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
  // Together with the next wait this brackets the closing: the form is still on top after 0.35
  // seconds and gone by 0.45.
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
  // The first-add flag is set even though the name was refused.
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::IsFirstTimeUserAdd), 1);
  // The message still shows at 0.95 seconds and is gone by 1.05; the field keeps the refused name
  // until then, and emptying it disables the confirm button again.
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
  // Goes through the row's edit button instead of opening the form directly. A row called `name`
  // must exist. The list is kept in a member so that a test can read its rows after the form has
  // closed.
  Object* open_rename(const std::string& name) {
    list = open("AddEditUser");
    button(list, "Panel/ListWindow/OptionSelection/" + name + "/btn_EditStudentName")->press();
    app.seconds(0.35);
    EXPECT_EQ(top_name(), "EditUserDetails");
    app.seconds(0.3); // the lock of the press runs out
    return top();
  }
  // Runs no frames after the press, so a test can look at the message at once and time the closing
  // itself.
  void confirm(Object* form) { button(form, "Panel/btn_Save")->press(); }
  bool message_shown(Object* form) { return child(form, "Panel/AlreadyAddText")->active_self(); }
  Object* list = nullptr;
};

TEST_F(RenameForm, OpensWithTheNameAndAnUntouchedConfirmChangesNothing) {
  add_children({"Mia"});
  Object* form = open_rename("Mia");
  EXPECT_EQ(field(form)->text(), "Mia");
  EXPECT_TRUE(button(form, "Panel/btn_Save")->interactable());
  // The name equals a stored one, yet it is accepted because the field was not edited; the form
  // then closes between 0.25 and 0.35 seconds later.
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
    // Unlike the add form, the rename form keeps the refused text once the message goes.
    EXPECT_EQ(field(form)->text(), c.typed) << c.why;
    EXPECT_EQ(top_name(), "EditUserDetails") << c.why;
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"})) << c.why;
    // The first call leaves the form and the second the list below it, since open_rename opens a
    // new list for each case. The children are unchanged, so the row for Mia is there again.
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
  // add_children made Mia the current child, so the current name has to follow the rename.
  EXPECT_EQ(store().CurrentActiveChildName, "Mila");
  app.seconds(0.4);
  EXPECT_EQ(top_name(), "AddEditUser");
  // The list stayed open under the form, so its existing row must take the new name. The rows run
  // in the opposite order to the store here, with Mila on top.
  EXPECT_EQ(rows(list), (std::vector<std::string>{"Mila", "Child 1"}));
  EXPECT_EQ(selected_rows(list), std::vector<std::string>{"Mila"});
  // The path finds the row by its object name and the text is its visible label, so both must have
  // changed.
  EXPECT_EQ(child(list, "Panel/ListWindow/OptionSelection/Mila/Text")->get_component<Text>()->text(), "Mila");
}

} // namespace
} // namespace wb::test
