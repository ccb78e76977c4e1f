/*
 * Runs one long scripted session that adds, renames and deletes a child, then checks what is left
 * in the store and on the screen stack. The fixture gives the app a scratch data directory,
 * start() brings it up and lets it settle, and run() turns script text into taps and checks on
 * that one session. Since the session lives on between calls, the order matters: start() first,
 * then the stored children, then the screen, then the script. The screenshots land in the scratch
 * directory, so they must be copied out before the fixture is destroyed.
 */
#include "tests/host/build_tree_paths.h"

#include "host/app_start.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/script.h"

#include "navigation/stack_manager.h"
#include "profiles/multi_user_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace wb::host {
namespace {

// The real app in a headless session, driven by scripts as a person would: taps are hit-tested
// on the drawn screen. The child list is opened through the screen stack, as the settings page
// opens it.
class ChildScreensScriptTest : public ::testing::Test {
protected:
  ChildScreensScriptTest()
      : m_dir(std::filesystem::temp_directory_path() / ("wb-children-" + std::to_string(::getpid()))) {
    // The process id in the name keeps two test processes running at once out of each other's
    // data.
    std::filesystem::create_directories(m_dir);
  }
  ~ChildScreensScriptTest() override {
    // The session goes first because its data directory lies inside the tree that is removed next.
    m_session.reset();
    std::filesystem::remove_all(m_dir);
  }

  void start() {
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.data_dir = m_dir / "data";
    // The engine options come from the same build tree paths as the content and resources, so the
    // session runs on the files of this build.
    s.engine = app_engine_options(paths, {}, {});
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    Result<void> started = start_app(m_session->engine());
    ASSERT_TRUE(started.ok()) << started.error().text();
    // Frames have to pass before the first screen is up; the test looks for the controller right
    // after this.
    ASSERT_EQ(run("wait 0.6"), 0) << m_errors.str();
  }
  int run(const std::string& text) {
    auto parsed = Script::parse(text);
    // A script that does not parse gives -1, which differs from both a passed run (0) and a failed
    // one (1).
    if (!parsed) {
      ADD_FAILURE() << script_failure_text(parsed.error(), "test");
      return -1;
    }
    return m_session->run(parsed.value(), "test.script", m_errors);
  }
  std::string shot(const std::string& name) { return (m_dir / name).string(); }
  // WORDBLOOM_SCREENSHOT_DIR keeps the pictures, for the documentation's screenshots.
  void keep(const std::string& name) {
    // A missing picture fails the test even when the environment variable is unset and nothing is
    // copied.
    ASSERT_TRUE(std::filesystem::exists(shot(name))) << name;
    if (const char* dir = std::getenv("WORDBLOOM_SCREENSHOT_DIR"))
      std::filesystem::copy_file(shot(name), std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path m_dir;
  std::ostringstream m_errors;
  std::unique_ptr<HeadlessSession> m_session;
};

TEST_F(ChildScreensScriptTest, AParentAddsRenamesAndDeletesAChildByTapping) {
  start();
  MultiUserController* store = MultiUserController::Instance();
  ASSERT_NE(store, nullptr);
  // Two children exist before the screen opens, so the later steps have to pick out Mia's row
  // among others.
  store->OnAddNewUser("Leo", true);
  store->OnAddNewUser("Ava", true);
  ASSERT_NE(StackManager::Instance()->SpawnUIScreen("AddEditUser"), nullptr);
  // The typed "Mia_!" must arrive as "Mia", so the field drops the underscore and the exclamation
  // mark. In the edit form the field already holds "Mia" and typing "la" adds to it, which gives
  // "Miala"; the row is then found under its new name. The waits after each tap give screens time
  // to open and close before the next path is looked up.
  ASSERT_EQ(run("wait 0.6\n"
                "expect-active **/AddEditUser/Panel/HintImage\n"
                "tap **/AddEditUser/Panel/btn_Add\n"
                "wait 1.5\n"
                "expect-active **/AddUserDetails/Panel/InputField\n"
                "tap **/AddUserDetails/Panel/InputField\n"
                "type Mia_!\n"
                "expect-text **/AddUserDetails/Panel/InputField Mia\n"
                "screenshot \"" +
                shot("add-child-form.png") +
                "\"\n"
                "tap **/AddUserDetails/Panel/btn_Add\n"
                "wait 1.5\n"
                "expect-active **/AddEditUser/Panel/ListWindow/OptionSelection/Mia\n"
                "expect-inactive **/AddEditUser/Panel/HintImage\n"
                "wait 0.6\n"
                "screenshot \"" +
                shot("child-list.png") +
                "\"\n"
                "tap **/OptionSelection/Mia/btn_EditStudentName\n"
                "wait 1.5\n"
                "expect-text **/EditUserDetails/Panel/InputField Mia\n"
                "tap **/EditUserDetails/Panel/InputField\n"
                "type la\n"
                "tap **/EditUserDetails/Panel/btn_Save\n"
                "wait 1.5\n"
                "expect-text **/OptionSelection/Miala/Text Miala\n"
                "tap **/OptionSelection/Miala/btn_DeleteStudent\n"
                "wait 1.5\n"
                "tap **/DeleteUserFromGame/Panel/btn_Yes\n"
                "wait 0.6\n"
                "tap **/AddEditUser/Panel/btn_Close\n"
                "wait 1.5\n"),
            0)
      << m_errors.str();
  // "Child 1" was not added by this test, yet it comes first in the list; neither Mia nor Miala
  // may remain.
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Leo", "Ava"}));
  EXPECT_EQ(store->CurrentActiveChildName, "Child 1");
  EXPECT_EQ(StackManager::Instance()->GameWindowStack().size(), 1u) << "only the home screen is left";
  keep("add-child-form.png");
  keep("child-list.png");
}

} // namespace
} // namespace wb::host
