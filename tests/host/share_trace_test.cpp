/*
 * Runs the real app without a window and checks what it asks of the platform by reading the trace
 * file it leaves behind. A test first calls start, which turns flags into session settings and
 * brings the app up. It then acts through the share controller, the screen stack or a script given
 * to run, and compares the arguments that traced finds for one event. Session data, trace and
 * screenshots share one temporary directory. start has to come first, because run uses the session
 * that start creates.
 */
#include "tests/host/build_tree_paths.h"

#include "host/app_start.h"
#include "host/command_line.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/script.h"

#include "navigation/stack_manager.h"
#include "parents/native_share_controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace wb::host {
namespace {

constexpr const char* k_link = "https://play.google.com/store/apps/details?id=app.wordbloom";

// The real app in a headless session, started with the Android packages and the network a run
// names on its command line. The tests call the share controller between script runs, as a share
// button does, and read what the trace shows.
class AppShareTraceTest : public ::testing::Test {
protected:
  // The process id keeps test programs running side by side out of each other's directory. Tests
  // within one process reuse the name, which works because each one removes the directory when it
  // ends.
  AppShareTraceTest() : m_dir(std::filesystem::temp_directory_path() / ("wb-share-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_dir);
    ::unsetenv("WORDBLOOM_STORE_URL");
  }
  ~AppShareTraceTest() override {
    // The directory is removed in this body, before members are destroyed, so the session has to
    // be ended by hand first: its trace file and data lie in there.
    m_session.reset();
    std::filesystem::remove_all(m_dir);
  }

  // Returns void because the ASSERT macros can only be used in a function without a result.
  void start(std::vector<std::string_view> args) {
    // Puts the headless flags in front of the test's own, so start({"--offline"}) parses
    // "--headless --script unused --offline". The script name only completes the command line; the
    // scripts that run come from the test as text.
    args.insert(args.begin(), {"--headless", "--script", "unused"});
    auto parsed = CommandLine::parse(args);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const CommandLine& c = parsed.value();
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.data_dir = m_dir / "data";
    s.trace_file = m_dir / "run.trace";
    // Only the packages and the offline flag are taken from the parsed command line. The paths are
    // set here, so that a run writes its data and trace into the test's directory.
    s.installed_packages = c.installed_packages;
    s.offline = c.offline;
    s.engine = app_engine_options(paths, {}, {});
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    Result<void> started = start_app(m_session->engine());
    ASSERT_TRUE(started.ok()) << started.error().text();
    // Past the home screen's first lock.
    ASSERT_EQ(run("wait 0.6"), 0) << m_errors.str();
  }
  // Gives the session's result, which is 0 when the script passes. Text that does not parse is
  // recorded as a test failure and gives -1, so a caller expecting 0 fails as well.
  int run(std::string_view text) {
    auto parsed = Script::parse(text);
    if (!parsed) {
      ADD_FAILURE() << script_failure_text(parsed.error(), "test");
      return -1;
    }
    return m_session->run(parsed.value(), "test.script", m_errors);
  }
  // The arguments of every trace line of the event, tab-separated.
  std::vector<std::string> traced(std::string_view event) const {
    // Opened anew on each call and read from the top, so the result covers everything traced since
    // the start, not just the last action.
    std::ifstream in(m_dir / "run.trace");
    std::vector<std::string> found;
    // The tabs on both sides make the whole field match, so "share.start" does not find
    // "share.started". An event written without arguments has no tab after its name and is not
    // found either.
    const std::string marker = "\t" + std::string(event) + "\t";
    for (std::string line; std::getline(in, line);)
      if (size_t at = line.find(marker); at != std::string::npos) found.push_back(line.substr(at + marker.size()));
    return found;
  }
  NativeShareController& share() { return *NativeShareController::Instance(); }

  std::filesystem::path m_dir;
  // Gathers the messages of every run in a test, the one inside start included.
  std::ostringstream m_errors;
  std::unique_ptr<HeadlessSession> m_session;
};

TEST_F(AppShareTraceTest, AnInstalledPackageIsAddressedAndAnyOtherShareGoesToTheChooser) {
  start({"--installed-packages", "com.whatsapp"});
  share().onNativeShare("WhatsApp");
  share().onNativeShare("Twitter");
  share().onNativeShare("General");
  // The fields are action, type, package and text. Only the first share names an installed
  // package; the two tabs in a row in the other lines are an empty package field.
  EXPECT_EQ(traced("share.start"), (std::vector<std::string>{
                                       std::string("android.intent.action.SEND\ttext/plain\tcom.whatsapp\t") + k_link,
                                       std::string("android.intent.action.SEND\ttext/plain\t\t") + k_link,
                                       std::string("android.intent.action.SEND\ttext/plain\t\t") + k_link,
                                   }));
}

TEST_F(AppShareTraceTest, WithoutPackagesNothingCountsAsInstalled) {
  start({});
  share().onNativeShare("WhatsApp");
  EXPECT_EQ(traced("share.start"),
            std::vector<std::string>{std::string("android.intent.action.SEND\ttext/plain\t\t") + k_link});
}

TEST_F(AppShareTraceTest, OfflineNothingIsShared) {
  start({"--offline", "--installed-packages", "com.whatsapp"});
  share().onNativeShare("WhatsApp");
  share().onNativeShare("General");
  // Lets some frames pass before looking, so that a share put off to a later frame would show up
  // in the trace too.
  EXPECT_EQ(run("wait 0.1"), 0);
  EXPECT_TRUE(traced("share.start").empty());
  EXPECT_TRUE(traced("activity.start").empty());
}

TEST_F(AppShareTraceTest, PrintingIsTracedWithTheImageAndTitle) {
  start({});
  share().SharePrint();
  EXPECT_EQ(traced("print.start"), std::vector<std::string>{"shop_coin.jpg\tWordbloom worksheet"});
}

TEST_F(AppShareTraceTest, TheConnectionPopupShowsAndCloses) {
  start({});
  ASSERT_NE(StackManager::Instance()->SpawnUIScreen("ConnectionError"), nullptr);
  const std::string shot = (m_dir / "connection-error.png").string();
  // The waits give the popup time to open before it is tapped and to close before the stack is
  // counted. The picture is taken before the tap, while the popup is still up.
  ASSERT_EQ(run("wait 0.6\n"
                "expect-active Main/UICanvas/ConnectionError/Panel/btn_Close\n"
                "expect-text **/ConnectionError/Panel/Title \"No internet right now\"\n"
                "screenshot \"" +
                shot +
                "\"\n"
                "tap **/ConnectionError/Panel/btn_Close\n"
                "wait 0.6\n"),
            0)
      << m_errors.str();
  EXPECT_TRUE(std::filesystem::exists(shot));
  ASSERT_EQ(StackManager::Instance()->GameWindowStack().size(), 1u) << "only the home screen is left";
  // WORDBLOOM_SCREENSHOT_DIR keeps the picture, for the documentation's screenshots.
  if (const char* keep = std::getenv("WORDBLOOM_SCREENSHOT_DIR"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "connection-error.png",
                               std::filesystem::copy_options::overwrite_existing);
}

// The child list sits below the parents' area: its share button reaches the controller through
// the call the controller installs on its first frame.
TEST_F(AppShareTraceTest, TheChildListSharesThroughTheController) {
  start({"--installed-packages", "com.whatsapp"});
  ASSERT_NE(StackManager::Instance()->SpawnUIScreen("AddEditUser"), nullptr);
  ASSERT_EQ(run("wait 0.6\n"
                "tap **/AddEditUser/Panel/btn_Share\n"
                "wait 1\n"),
            0)
      << m_errors.str();
  // The package field is empty although the package is installed: this button goes to the chooser
  // and does not address one app.
  EXPECT_EQ(traced("share.start"),
            std::vector<std::string>{std::string("android.intent.action.SEND\ttext/plain\t\t") + k_link});
}

} // namespace
} // namespace wb::host
