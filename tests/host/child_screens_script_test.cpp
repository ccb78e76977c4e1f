/*
 * Runs the whole app in a headless session, drives its child list with script text, and checks
 * both the drawn screen and the stored names behind it. Each test has a session of its own on a
 * scratch folder, and start() has to come before run() and before the app's singletons or world
 * are used, because it creates the session. Scripts write their pictures into the scratch folder,
 * and keep() copies them out before the destructor removes it. The second test goes below the
 * script level: it redraws the world's draw commands on a software screen of its own to learn
 * which pixels belong to a name.
 */
#include "tests/host/build_tree_paths.h"

#include "engine/core/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_query.h"
#include "host/app_start.h"
#include "host/command_line.h"
#include "host/font_library.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/script.h"
#include "host/software_screen.h"

#include "navigation/stack_manager.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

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
  // The process id in the folder's name keeps test processes that run side by side apart. Tests
  // within one process get the same name and rely on the destructor having removed the folder of
  // the test before.
  ChildScreensScriptTest()
      : m_dir(std::filesystem::temp_directory_path() / ("wb-children-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_dir);
  }
  ~ChildScreensScriptTest() override {
    // The session ends while its data folder still exists. Left to the member destructors, it
    // would end only after this body had removed the folder.
    m_session.reset();
    std::filesystem::remove_all(m_dir);
  }

  void start() {
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.data_dir = m_dir / "data";
    s.engine = app_engine_options(paths, {}, {});
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    Result<void> started = start_app(m_session->engine());
    ASSERT_TRUE(started.ok()) << started.error().text();
    // The app gets a short scripted wait before a test touches it, so this line also shows that a
    // script runs at all.
    ASSERT_EQ(run("wait 0.6"), 0) << m_errors.str();
  }
  // Gives the script's result, of which the tests accept only 0. Text that does not parse records
  // a failure and gives -1, so an ASSERT_EQ(run(...), 0) stops the test in that case too.
  int run(const std::string& text) {
    auto parsed = Script::parse(text);
    if (!parsed) {
      ADD_FAILURE() << script_failure_text(parsed.error(), "test");
      return -1;
    }
    return m_session->run(parsed.value(), "test.script", m_errors);
  }
  std::string shot(const std::string& name) { return (m_dir / name).string(); }
  // WORDBLOOM_SCREENSHOT_DIR keeps the pictures, for the documentation's screenshots.
  void keep(const std::string& name) {
    // Checked even when no folder for pictures is set, so a screenshot step that left no file
    // fails the test either way.
    ASSERT_TRUE(std::filesystem::exists(shot(name))) << name;
    if (const char* dir = std::getenv("WORDBLOOM_SCREENSHOT_DIR"))
      std::filesystem::copy_file(shot(name), std::filesystem::path(dir) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path m_dir;
  // Gathers the errors of every run() in a test; nothing clears it in between.
  std::ostringstream m_errors;
  std::unique_ptr<HeadlessSession> m_session;
};

TEST_F(ChildScreensScriptTest, AParentAddsRenamesAndDeletesAChildByTapping) {
  start();
  MultiUserController* store = MultiUserController::Instance();
  ASSERT_NE(store, nullptr);
  // These two go straight into the store, beside the "Child 1" that the final check expects to be
  // there already.
  store->OnAddNewUser("Leo", true);
  store->OnAddNewUser("Ava", true);
  ASSERT_NE(StackManager::Instance()->SpawnUIScreen("AddEditUser"), nullptr);
  // Rows are found by the child's name, so the path changes with each step: "Mia_!" is typed but
  // the field keeps "Mia", which names the new row; "la" is then added to the name in the edit
  // form, and the row is looked up as "Miala" before it is deleted. The hint is active before the
  // first child is added through the form and inactive after it.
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
  // Miala is gone and the others keep their order. The parentheses around the vector are needed,
  // since the macro would otherwise split its arguments at the commas inside the braces.
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (std::vector<std::string>{"Child 1", "Leo", "Ava"}));
  EXPECT_EQ(store->CurrentActiveChildName, "Child 1");
  EXPECT_EQ(StackManager::Instance()->GameWindowStack().size(), 1u) << "only the home screen is left";
  keep("add-child-form.png");
  keep("child-list.png");
}

// Names in other scripts and names too long for a row: drawn in the list, each name's pixels lie
// inside its row's label, left of the row's edit button. The name's pixels are what changes on the
// drawn screen when its text alone is left out.
TEST_F(ChildScreensScriptTest, NamesOfEveryScriptAndLengthStayInsideTheirRows) {
  start();
  MultiUserController* store = MultiUserController::Instance();
  ASSERT_NE(store, nullptr);
  const std::vector<std::string> names = {"Мия 小明 प्रिया", "Alexandrina Maximiliana Montgomery-Smith",
                                          "Анастасия-Мария Ζωή 美咲 지민 مريم", "Zoë"};
  for (const std::string& name : names) store->OnAddNewUser(name, true);
  // As after a name added through the form: the list's first-time hint is not shown.
  StoredPreferences::Set(StoredPreferences::IsFirstTimeUserAdd, 1);
  ASSERT_NE(StackManager::Instance()->SpawnUIScreen("AddEditUser"), nullptr);
  ASSERT_EQ(run("wait 1.0\nscreenshot \"" + shot("child-list-names.png") + "\""), 0) << m_errors.str();
  keep("child-list-names.png");
  FontLibrary fonts(FontLibrary::installed_faces());
  const int w = CommandLine::k_default_width, h = CommandLine::k_default_height;
  // Layer caching is off because the test compares pictures of nearly equal command lists, and
  // each picture has to come from its own commands.
  std::unique_ptr<SoftwareScreen> screen =
      SoftwareScreen::create(w, h, fonts, Renderer::Options{.cache_layers = false});
  ASSERT_NE(screen, nullptr);
  World& world = m_session->engine().world();
  // Built once and used for every picture, so that two pictures can differ only by the command
  // left out.
  const std::vector<DrawCommand> all = DrawList::build(world);
  // Returns a copy of the pixels, as the next draw reuses the same surface.
  auto pixels_of = [&](const std::vector<DrawCommand>& commands) {
    screen->draw(commands);
    SDL_Surface& s = screen->surface();
    std::vector<Uint32> pixels;
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by the pitch, which counts bytes and may include padding. Only w pixels
      // of each row are kept, so pixel (x, y) is found at y * w + x in the result.
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(s.pixels) + y * s.pitch);
      pixels.insert(pixels.end(), row, row + w);
    }
    return pixels;
  };
  const std::vector<Uint32> drawn = pixels_of(all);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Object* row = world.find("Main/UICanvas/AddEditUser/Panel/ListWindow/OptionSelection/" + name);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->active_in_hierarchy());
    const Rect label = screen_rect(*row->find_child("Text"));
    const Rect edit = screen_rect(*row->find_child("btn_EditStudentName"));
    std::vector<DrawCommand> without;
    std::copy_if(all.begin(), all.end(), std::back_inserter(without),
                 [&](const DrawCommand& c) { return !(c.kind == DrawCommand::Kind::Text && c.text == name); });
    // Exactly one command may carry the name. A name that is not drawn as given, or is drawn
    // twice, stops the test here, before the pixels are measured.
    ASSERT_EQ(without.size() + 1, all.size());
    const std::vector<Uint32> left_out = pixels_of(without);
    // The box starts inside out, with first at w and last at -1. If no pixel differs it stays that
    // way, and the check that last is not below first fails.
    int first = w, last = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (drawn[static_cast<size_t>(y) * w + x] != left_out[static_cast<size_t>(y) * w + x]) {
          first = std::min(first, x), last = std::max(last, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(last, first) << "the name draws something";
    // Rounding outwards allows the pixels that a fractional edge only partly covers: a label from
    // 100.4 with width 50.3 ends at 150.7, so columns 100 to 150 pass.
    EXPECT_GE(first, std::floor(label.x));
    EXPECT_LT(last, std::ceil(label.x + label.width));
    EXPECT_LT(last, edit.x) << "the name runs under the edit button";
    EXPECT_GE(top, std::floor(label.y));
    EXPECT_LT(bottom, std::ceil(label.y + label.height));
  }
}

} // namespace
} // namespace wb::host
