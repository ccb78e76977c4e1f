/*
 * Runs real programs such as touch, false and printf through ProcessLauncher, and tests the file
 * chooser and link opener, which hand text to desktop programs. A launch result tells only whether
 * a program started, so files, exit statuses and answers are checked after wait_for_all, or after
 * polling for the chooser. Argument lists and chosen paths are checked through static functions
 * without a process; whole objects get a missing program or a small script.
 */
#include "engine/platform/desktop_file_chooser.h"
#include "engine/platform/desktop_link_opener.h"
#include "engine/platform/process_launcher.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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
  // A failure to start comes back from launch itself, with the errno value as its code; a program
  // that starts and then fails, as 'false' does below, is reported in the log.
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

TEST(ProcessLauncher, HandsOverWhatAProgramAnsweredOnceItHasEnded) {
  ProcessLauncher launcher;
  std::vector<ProcessLauncher::Answer> answers;
  auto keep = [&](const ProcessLauncher::Answer& a) { answers.push_back(a); };
  // The doubled backslash reaches printf as a backslash and an n, which printf itself turns into
  // the newline expected below; $(id) comes back as written.
  ASSERT_TRUE(launcher.launch_for_answer({"printf", "%s\\n", "/home/mia/a b; $(id).jpg"}, keep));
  ASSERT_TRUE(launcher.launch_for_answer({"false"}, keep));
  // More than the cap is read and dropped, so the program is never left blocked on its output.
  ASSERT_TRUE(launcher.launch_for_answer({"head", "-c", "200000", "/dev/zero"}, keep));
  EXPECT_FALSE(launcher.launch_for_answer({"wordbloom-no-such-program"}, keep));
  launcher.wait_for_all();
  // Four launches give three answers: the program that could not start reports through its result
  // and never calls keep. Answers are expected in launch order.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].exit_status, 0);
  EXPECT_EQ(answers[0].output, "/home/mia/a b; $(id).jpg\n");
  EXPECT_EQ(answers[1].exit_status, 1);
  EXPECT_EQ(answers[1].output, "");
  EXPECT_EQ(answers[2].output.size(), ProcessLauncher::k_max_answer_bytes);
  EXPECT_EQ(launcher.running_count(), 0u);
}

TEST(DesktopFileChooser, AsksTheChooserWithEachTextInItsOwnArgument) {
  FileChoice open{"Choose a photo", {"*.png", "*.jpg"}, false, ""};
  EXPECT_EQ(
      DesktopFileChooser::command_line("zenity", open),
      (std::vector<std::string>{"zenity", "--file-selection", "--title=Choose a photo", "--file-filter=*.png *.jpg"}));
  // Without patterns there is no filter argument. The name begins with dashes but stays a value,
  // because it is joined to --filename= within one argument.
  FileChoice save{"Save the backup", {}, true, "--help; rm -rf ~.wbbackup"};
  EXPECT_EQ(DesktopFileChooser::command_line("zenity", save),
            (std::vector<std::string>{"zenity", "--file-selection", "--title=Save the backup", "--save",
                                      "--confirm-overwrite", "--filename=--help; rm -rf ~.wbbackup"}));
}

TEST(DesktopFileChooser, TakesOneAbsolutePathFromTheAnswer) {
  using Answer = ProcessLauncher::Answer;
  struct Case {
    Answer answer;
    std::optional<std::filesystem::path> chosen;
  };
  // One final newline is dropped; the rest must be an absolute path with no newline in it. The
  // status must be 0 as well: the last row has a usable path but status -1.
  const Case cases[] = {
      {{0, "/home/mia/Pictures/dog.jpg\n"}, std::filesystem::path("/home/mia/Pictures/dog.jpg")},
      {{0, "/home/mia/new\nline.jpg"}, std::nullopt},
      {{0, "dog.jpg\n"}, std::nullopt},
      {{0, ""}, std::nullopt},
      {{1, ""}, std::nullopt}, // cancelled
      {{-1, "/home/mia/dog.jpg\n"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopFileChooser::chosen_path(c.answer), c.chosen) << c.answer.output;
}

TEST(DesktopFileChooser, WithoutTheProgramNoChooserIsOfferedAndARequestEndsAtOnce) {
  DesktopFileChooser chooser("wordbloom-no-such-chooser");
  EXPECT_FALSE(chooser.available());
  bool called = false;
  // The callback runs inside choose, with no poll needed; without the called flag, a callback that
  // never ran would go unnoticed.
  chooser.choose(FileChoice{}, [&](std::optional<std::filesystem::path> chosen) {
    called = true;
    EXPECT_FALSE(chosen);
  });
  EXPECT_TRUE(called);
}

TEST(DesktopFileChooser, DeliversTheChosenPathFromPoll) {
  // A stand-in chooser program that answers as the desktop's would.
  FakeDirectories temporary;
  const auto program = temporary.root() / "chooser";
  // The unnamed stream closes at the end of this statement, so the script is fully written before
  // it runs; Linux refuses to execute a file still open for writing.
  std::ofstream(program) << "#!/bin/sh\necho /home/mia/dog.jpg\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  DesktopFileChooser chooser(program.string());
  ASSERT_TRUE(chooser.available());
  std::optional<std::filesystem::path> chosen;
  chooser.choose(FileChoice{"Choose a photo", {}, false, ""},
                 [&](std::optional<std::filesystem::path> p) { chosen = p; });
  EXPECT_TRUE(chooser.waiting());
  // The answer arrives through poll. The limit of 500 rounds of 10 ms, about 5 seconds, makes a
  // lost answer fail the check below instead of hanging the test.
  for (int i = 0; i < 500 && chooser.waiting(); ++i) {
    chooser.poll();
    usleep(10000);
  }
  EXPECT_EQ(chosen, std::filesystem::path("/home/mia/dog.jpg"));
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
  // The sv suffix keeps each text's full length, so the last link really contains a zero byte; as
  // a plain C string it would end there and look ordinary.
  const std::string_view refused[] = {""sv, "--help"sv, "-x https://example.org"sv, "https://a.org\0.evil"sv};
  for (auto link : refused) {
    EXPECT_FALSE(DesktopLinkOpener::command_line("xdg-open", link).has_value()) << link;
  }
  LogCapture log;
  DesktopLinkOpener opener("wordbloom-no-such-opener");
  opener.open_link("--version");
  EXPECT_TRUE(log.contains("refused '--version'", LogLevel::Warning));
  // This program does not exist, so any attempt to launch it would have logged this text: the
  // refusal comes before the launch.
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
