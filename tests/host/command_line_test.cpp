#include "host/command_line.h"

#include <gtest/gtest.h>
#include <vector>

namespace wb::host {
namespace {

Result<CommandLine> parse(std::vector<std::string_view> args) { return CommandLine::parse(args); }

TEST(CommandLine, ChoosesTheModeAndTakesTheValues) {
  auto window = parse({"--fullscreen", "--data-dir", "/d", "--content-dir", "/c", "--resources", "/r"});
  ASSERT_TRUE(window.ok()) << window.error().message;
  EXPECT_EQ(window.value().mode, CommandLine::Mode::Window);
  EXPECT_TRUE(window.value().fullscreen);
  EXPECT_EQ(window.value().data_dir, std::filesystem::path("/d"));
  EXPECT_EQ(window.value().content_dir, std::filesystem::path("/c"));
  EXPECT_EQ(window.value().resource_dir, std::filesystem::path("/r"));
  EXPECT_EQ(window.value().screen_width, 1136);
  EXPECT_EQ(window.value().screen_height, 640);

  auto headless = parse({"--headless", "--script", "a.script", "--trace", "t.tsv", "--screen", "800x480"});
  ASSERT_TRUE(headless.ok()) << headless.error().message;
  EXPECT_EQ(headless.value().mode, CommandLine::Mode::Headless);
  EXPECT_EQ(headless.value().script, std::filesystem::path("a.script"));
  EXPECT_EQ(headless.value().trace, std::filesystem::path("t.tsv"));
  EXPECT_EQ(headless.value().screen_width, 800);
  EXPECT_EQ(headless.value().screen_height, 480);

  EXPECT_EQ(parse({"--play-video", "v.mp4"}).value().mode, CommandLine::Mode::PlayVideo);
  EXPECT_EQ(parse({"--fullscreen", "--help"}).value().mode, CommandLine::Mode::Help);
  EXPECT_EQ(parse({"--version", "--frobnicate"}).value().mode, CommandLine::Mode::Version);
}

TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--sample", "stray"}, "unexpected argument 'stray'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--headless", "--script", "s", "--fullscreen"}, "--fullscreen has no meaning with --headless"},
      {{"--script", "s"}, "--script and --trace need --headless"},
      {{"--screen", "1136"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '1136'"},
      {{"--screen", "0x640"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '0x640'"},
      {{"--screen", "20000x640"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '20000x640'"},
      {{"--screen", "12x-4"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '12x-4'"},
      {{"--screen"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got ''"},
  };
  for (const Case& c : cases) {
    auto r = parse(c.args);
    ASSERT_FALSE(r.ok()) << c.error;
    EXPECT_EQ(r.error().message, c.error);
  }
}

// Every option the parser takes starts a line of its own in the help text.
TEST(CommandLine, HelpNamesEveryOptionOnItsOwnLine) {
  const std::string usage = CommandLine::usage();
  for (std::string_view option :
       {"--fullscreen", "--screen WxH", "--data-dir DIR", "--content-dir DIR", "--resources DIR", "--sample",
        "--headless", "--script FILE", "--trace FILE", "--play-video FILE", "--version", "-h, --help"})
    EXPECT_NE(usage.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << usage;
  EXPECT_EQ(usage.find("{}"), std::string::npos) << usage;
  EXPECT_EQ(CommandLine::version().rfind("wordbloom ", 0), 0u);
}

} // namespace
} // namespace wb::host
