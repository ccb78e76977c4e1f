// A change of the children that the device will not save changes nothing, and the form says so in
// a sentence for a parent: the add and rename forms stay open with the name, the delete
// confirmation stays open, and once the reason is gone the same press goes through.
#include "engine/testing/faulty_file_operations.h"
#include "storage/cipher_key_setting.h"
#include "tests/profiles/child_screens_fixture.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>

namespace wb::test {
namespace {

using Kind = FaultyFileOperations::Kind;

// What keeps the device from saving, as the forms meet it.
struct Cause {
  const char* what;
  // Puts the fault in force. The result may be null, so a test only holds it for the length of the
  // press and never calls through it.
  std::function<std::unique_ptr<FaultyFileOperations>()> begin;
  const char* told;
};

std::unique_ptr<FaultyFileOperations> failing(Kind kind, int error) {
  auto files = std::make_unique<FaultyFileOperations>();
  files->fail(kind, error);
  return files;
}

// Four causes fail a file operation with an errno value, and the last takes the key away. The told
// texts are compared whole, so a changed wording in the forms has to be changed here too.
std::vector<Cause> causes() {
  return {
      {"a full disk", [] { return failing(Kind::Write, ENOSPC); }, "Not saved: the device is full. Free some space."},
      {"a read-only folder", [] { return failing(Kind::CreateUnique, EROFS); },
       "Not saved: the app's folder is read-only."},
      {"a folder the app may not write to", [] { return failing(Kind::CreateUnique, EACCES); },
       "Not saved: the app may not use its files."},
      {"a broken disk", [] { return failing(Kind::Sync, EIO); }, "Not saved: the device would not write. Try again."},
      {"no key",
       [] {
         // The key the parent named cannot be had any more.
         ::setenv(CipherKeySetting::k_environment_variable, "/nonexistent/wordbloom.key", 1);
         // Drops the key held from earlier work, so that the next use has to look it up through
         // the variable just set.
         CipherKeySetting::Forget();
         // There is no file fault to hold here: this cause lives in the environment and lasts
         // until heal(), not until the end of the block.
         return std::unique_ptr<FaultyFileOperations>();
       },
       "Not saved: the key to the children's files is missing."},
  };
}

class FailuresTold : public ChildScreensTest {
protected:
  // The variable belongs to the whole process and would otherwise reach later tests in the same
  // run if a test ended before its heal().
  void TearDown() override {
    ::unsetenv(CipherKeySetting::k_environment_variable);
    CipherKeySetting::Forget();
    ChildScreensTest::TearDown();
  }
  // A missing note and an inactive one both read as "<hidden>", which keeps them apart from a note
  // that is shown but empty.
  static std::string note(Object* popup) {
    Object* o = child(popup, "Panel/NoteText");
    return o && o->active_self() ? o->get_component<Text>()->text() : std::string("<hidden>");
  }
  // Run after every cause: unsetting a variable that is not set does no harm, so the file faults
  // need no case of their own.
  void heal() {
    ::unsetenv(CipherKeySetting::k_environment_variable);
    CipherKeySetting::Forget();
  }
};

TEST_F(FailuresTold, AnAddThatCannotBeSavedKeepsTheFormOpenAndSaysWhy) {
  for (const Cause& cause : causes()) {
    SCOPED_TRACE(cause.what);
    Object* form = open("AddUserDetails");
    type(form, "Noah");
    {
      // The fault ends with this block, before the checks, so only the press meets it.
      std::unique_ptr<FaultyFileOperations> files = cause.begin();
      press(form, "Panel/btn_Add");
    }
    heal();
    EXPECT_EQ(note(form), cause.told);
    EXPECT_EQ(top_name(), "AddUserDetails");
    EXPECT_EQ(field(form)->text(), "Noah");
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), std::vector<std::string>{"Child 1"});
    // The note goes away by itself within three seconds while the form stays, which is why the
    // form is then closed by hand.
    app.seconds(3.0);
    EXPECT_EQ(note(form), "<hidden>");
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
  // No failed round left a Noah in the list, so the same name can now be added.
  Object* form = open("AddUserDetails");
  type(form, "Noah");
  press(form, "Panel/btn_Add");
  EXPECT_NE(top_name(), "AddUserDetails") << "a child that is saved closes the form";
  EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Noah"}));
}

TEST_F(FailuresTold, ARenameThatCannotBeSavedKeepsTheFormAndTheRowAndSaysWhy) {
  add_children({"Mia"});
  for (const Cause& cause : causes()) {
    SCOPED_TRACE(cause.what);
    Object* list = open("AddEditUser");
    press(list, "Panel/ListWindow/OptionSelection/Mia/btn_EditStudentName");
    Object* form = top();
    ASSERT_EQ(top_name(), "EditUserDetails");
    // Emptied first so that "Mila" is the whole new name, whatever the field held.
    field(form)->set_text("");
    type(form, "Mila");
    {
      std::unique_ptr<FaultyFileOperations> files = cause.begin();
      press(form, "Panel/btn_Save");
    }
    heal();
    EXPECT_EQ(note(form), cause.told);
    EXPECT_EQ(top_name(), "EditUserDetails");
    // The row is looked up by the child's name, so finding it under Mia shows that it was not
    // renamed.
    EXPECT_NE(child(list, "Panel/ListWindow/OptionSelection/Mia"), nullptr) << "the row keeps its name";
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
    // The first press closes the rename form and the second the list below it, so the next cause
    // starts from the same screen.
    stack->OnBackButtonPressed(true);
    app.frames(2);
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
}

TEST_F(FailuresTold, ADeleteThatCannotBeSavedKeepsTheConfirmationOpenAndSaysWhy) {
  add_children({"Mia"});
  for (const Cause& cause : causes()) {
    SCOPED_TRACE(cause.what);
    Object* list = open("AddEditUser");
    press(list, "Panel/ListWindow/OptionSelection/Mia/btn_DeleteStudent");
    Object* confirm = top();
    ASSERT_EQ(top_name(), "DeleteUserFromGame");
    {
      std::unique_ptr<FaultyFileOperations> files = cause.begin();
      button(confirm, "Panel/btn_Yes")->press();
      app.frames(2);
    }
    heal();
    EXPECT_EQ(note(confirm), cause.told);
    EXPECT_EQ(top_name(), "DeleteUserFromGame");
    EXPECT_NE(child(list, "Panel/ListWindow/OptionSelection/Mia"), nullptr) << "the row stays with its child";
    EXPECT_EQ(store().LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Mia"}));
    // No closes just the confirmation; the list under it needs its own back press.
    press(confirm, "Panel/btn_No");
    EXPECT_EQ(top_name(), "AddEditUser");
    stack->OnBackButtonPressed(true);
    app.frames(2);
  }
}

} // namespace
} // namespace wb::test
