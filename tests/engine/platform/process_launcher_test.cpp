#include "engine/platform/desktop_link_opener.h"
#include "engine/platform/process_launcher.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace wb {
namespace {

// A shell would split this name, run the second command and expand the variable.
TEST(ProcessLauncher, PassesEachArgumentUnchangedWithoutAShell) {
  FakeDirectories temporary;
  auto root = temporary.root();
  std::string name = (root / "a b; touch \"$HOME\" injected $(id) `id` 'q'").string();
  ProcessLauncher launcher;
  ASSERT_TRUE(launcher.launch({"touch", name}).ok());
  launcher.wait_for_all();
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_FALSE(std::filesystem::exists(root / "injected"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator()), 3)
      << "data, content, the touched file and nothing else";
}

TEST(ProcessLauncher, SaysWhyAProgramCannotStartAndLogsOnesThatFail) {
  LogCapture log;
  ProcessLauncher launcher;
  Result<void> missing = launcher.launch({"wordbloom-no-such-program"});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().message.find("cannot start 'wordbloom-no-such-program'"), std::string::npos);
  EXPECT_EQ(missing.error().code, ENOENT);
  EXPECT_FALSE(launcher.launch({}));

  ASSERT_TRUE(launcher.launch({"false"}).ok());
  launcher.wait_for_all();
  EXPECT_TRUE(log.contains("'false' exited with status 1", LogLevel::Warning));
  EXPECT_EQ(launcher.running_count(), 0u);
}

TEST(DesktopLinkOpener, BuildsAOneArgumentCommandLine) {
  const std::string links[] = {
      "market://details?id=app.wordbloom",
      "https://example.org/store/apps/details?id=app.wordbloom&x=1;rm -rf ~",
      "https://example.org/a b/\"quoted\"/$(id)",
      "file with\nnewline",
  };
  for (const auto& link : links) {
    auto argv = DesktopLinkOpener::command_line("xdg-open", link);
    ASSERT_TRUE(argv.has_value()) << link;
    EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", link}));
  }
}

TEST(DesktopLinkOpener, RefusesLinksTheOpenerWouldMisread) {
  using namespace std::string_view_literals;
  const std::string_view refused[] = {""sv, "--help"sv, "-x https://example.org"sv, "https://a.org\0.evil"sv};
  for (auto link : refused) {
    EXPECT_FALSE(DesktopLinkOpener::command_line("xdg-open", link).has_value()) << link;
  }
  LogCapture log;
  DesktopLinkOpener opener("wordbloom-no-such-opener");
  opener.open_link("--version");
  EXPECT_TRUE(log.contains("refused '--version'", LogLevel::Warning));
  EXPECT_FALSE(log.contains("cannot start"));
}

TEST(DesktopLinkOpener, LogsWhenTheOpenerIsMissing) {
  LogCapture log;
  DesktopLinkOpener opener("wordbloom-no-such-opener");
  opener.open_link("https://example.org/");
  EXPECT_TRUE(log.contains("cannot start 'wordbloom-no-such-opener'", LogLevel::Error));
}

} // namespace
} // namespace wb
