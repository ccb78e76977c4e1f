/*
 * Runs seeded play against the real app and tests the checks that judge it. Each test has a
 * scratch directory; a session is opened on a data directory inside it, start_app brings the app
 * up there, and AppProbe looks at the documents on disk or at the world. The first two tests spoil
 * something by hand and expect the probe to name it. The third makes a play fail on a locked
 * input, and the last repeats a whole run from one seed.
 */
#include "tests/host/build_tree_paths.h"

#include "composition/app_probe.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "host/app_start.h"
#include "host/headless_session.h"
#include "host/monkey.h"
#include "host/monkey_run.h"
#include "host/script.h"
#include "navigation/input_controller.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace wb::host {
namespace {

namespace fs = std::filesystem;

// The monkey on the real app of the build, each run on a data directory of its own.
class MonkeyTest : public ::testing::Test {
protected:
  // The process id keeps test processes that run side by side out of each other's directory.
  MonkeyTest() : m_dir(fs::temp_directory_path() / ("wb-monkey-" + std::to_string(::getpid()))) {
    fs::create_directories(m_dir);
  }
  ~MonkeyTest() override {
    // Members are destroyed only after this body, so without the reset the session would outlive
    // the directory it works on.
    m_session.reset();
    fs::remove_all(m_dir);
  }

  HeadlessSession::Settings settings(const fs::path& data_dir) const {
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.data_dir = data_dir;
    s.engine = app_engine_options(paths, {}, {});
    return s;
  }
  // The app started on data_dir and shown for a second, so that its home screen is up.
  void start(const fs::path& data_dir) {
    m_session = std::make_unique<HeadlessSession>(settings(data_dir));
    ASSERT_TRUE(start_app(m_session->engine()).ok());
    std::ostringstream errors;
    ASSERT_EQ(m_session->run(Script::parse("wait 1").value(), "start", errors), 0) << errors.str();
  }
  World& world() { return m_session->engine().world(); }

  fs::path m_dir;
  std::unique_ptr<HeadlessSession> m_session;
};

TEST_F(MonkeyTest, TheChecksFindDocumentsThatAreUnreadableOrNotListed) {
  const fs::path made = m_dir / "made";
  start(made);
  // Ended before a copy is taken, so no running app can change the directory the cases start from.
  m_session.reset();
  auto overwrite = [](const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> spoil;
    // How the message of each check must begin; whatever follows is not compared.
    std::string documents;
    std::string children;
  };
  const Case cases[] = {
      {"as the app made it", [](const fs::path&) {}, "", ""},
      {"a child document that is no cipher text", [&](const fs::path& d) { overwrite(d / "Child 1.xml", "<a>"); },
       "the document 'Child 1.xml' does not decipher and parse", ""},
      {"a child document of no listed child",
       [](const fs::path& d) { fs::copy_file(d / "Child 1.xml", d / "Mia.xml"); }, "",
       "the list of children names \"Child 1\" but the child documents are \"Child 1\", \"Mia\""},
      {"a listed child without its document", [](const fs::path& d) { fs::remove(d / "Child 1.xml"); }, "",
       "the list of children names \"Child 1\" but the child documents are none"},
      {"a list of children cut short",
       [&](const fs::path& d) {
         std::ifstream in(d / "UserData.xml");
         std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         // Drops the last seven bytes: a file of 107 keeps its first 100. The list is still there
         // but no longer whole, so both checks must report it.
         overwrite(d / "UserData.xml", text.substr(0, text.size() - 7));
       },
       "the document 'UserData.xml' does not decipher and parse", "the list of children cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = m_dir / "data";
    // Without options fs::copy fails on a file that already exists, and a leftover Mia.xml would
    // spoil the next case, so the previous copy goes first.
    fs::remove_all(data);
    fs::copy(made, data);
    c.spoil(data);
    // A session installs the data directory and its key without starting the app, which would
    // mend what the case spoilt.
    HeadlessSession bare(settings(data));
    AppProbe checks(data);
    Result<void> documents = checks.documents_readable();
    Result<void> children = checks.children_match_files(nullptr);
    EXPECT_EQ(documents.ok() ? "" : documents.error().message.substr(0, c.documents.size()), c.documents);
    EXPECT_EQ(children.ok() ? "" : children.error().message.substr(0, c.children.size()), c.children);
  }
}

TEST_F(MonkeyTest, AScreenOnTopThatIsHiddenIsFound) {
  start(m_dir / "data");
  ASSERT_TRUE(AppProbe::top_screen_active(world()).ok());
  Object* home = world().find("MainScreen");
  ASSERT_NE(home, nullptr);
  // Hidden directly on the object and not through the stack, so the screen stays on top while
  // inactive.
  home->set_active(false);
  Result<void> checked = AppProbe::top_screen_active(world());
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.error().message, "the screen on top, '" + home->path() + "', is not active");
}

TEST_F(MonkeyTest, AnInputLockedForMoreThanTwoSecondsEndsThePlayNamingSeedAndEvent) {
  start(m_dir / "data");
  // A lock without a timer: no press can lift it, as each asks the gate first.
  InputController::DisableInput();
  Monkey monkey(9, 1000);
  Result<void> played = monkey.play(
      world(), m_session->engine().input(), AppProbe(m_dir / "data"),
      {static_cast<float>(CommandLine::k_default_width), static_cast<float>(CommandLine::k_default_height)});
  // Unlocked ahead of the first ASSERT, which leaves the test when it fails and would skip this.
  InputController::EnableInput();
  ASSERT_FALSE(played.ok());
  const std::string text = monkey.failure_text(played.error());
  EXPECT_TRUE(text.starts_with("monkey: seed 9, event " + std::to_string(monkey.figures().events) +
                               ": input has been locked for more than 2 s"))
      << text;
  // More than two seconds of frames must pass before the lock counts as a fault: at 60 frames a
  // second, at least 121.
  EXPECT_GT(monkey.figures().frames, 2 * Monkey::k_frame_rate);
  EXPECT_LT(monkey.figures().events, 1000);
}

TEST_F(MonkeyTest, APlayHoldsEveryCheckAndRepeatsFromItsSeed) {
  std::string figures[2];
  for (int run = 0; run < 2; ++run) {
    // A directory for each run, so the second does not begin with the documents the first one
    // left.
    HeadlessSession::Settings s = settings(m_dir / ("run" + std::to_string(run)));
    s.seed = 5;
    std::ostringstream out, errors;
    EXPECT_EQ(run_monkey(std::move(s), 400, out, errors), 0) << errors.str();
    figures[run] = out.str();
  }
  EXPECT_TRUE(figures[0].starts_with("monkey: seed 5: 400 events, ")) << figures[0];
  EXPECT_EQ(figures[0], figures[1]);
}

} // namespace
} // namespace wb::host
