#include "host/command_line.h"

#include <gtest/gtest.h>
#include <vector>

namespace wb::host {
namespace {

CommandLine::Result parse(std::vector<std::string_view> args) { return CommandLine::parse(args); }

TEST(CommandLine, ChoosesTheModeAndTakesTheValues) {
  auto window = parse({"--fullscreen", "--data-dir", "/d", "--content-dir", "/c", "--resources", "/r"});
  ASSERT_TRUE(window.ok()) << window.error;
  EXPECT_EQ(window.command_line.mode, CommandLine::Mode::Window);
  EXPECT_TRUE(window.command_line.fullscreen);
  EXPECT_EQ(window.command_line.data_dir, std::filesystem::path("/d"));
  EXPECT_EQ(window.command_line.content_dir, std::filesystem::path("/c"));
  EXPECT_EQ(window.command_line.resource_dir, std::filesystem::path("/r"));
  EXPECT_EQ(window.command_line.screen_width, 1136);
  EXPECT_EQ(window.command_line.screen_height, 640);

  auto headless = parse({"--headless", "--script", "a.script", "--trace", "t.tsv", "--screen", "800x480"});
  ASSERT_TRUE(headless.ok()) << headless.error;
  EXPECT_EQ(headless.command_line.mode, CommandLine::Mode::Headless);
  EXPECT_EQ(headless.command_line.script, std::filesystem::path("a.script"));
  EXPECT_EQ(headless.command_line.trace, std::filesystem::path("t.tsv"));
  EXPECT_EQ(headless.command_line.screen_width, 800);
  EXPECT_EQ(headless.command_line.screen_height, 480);

  EXPECT_EQ(parse({"--play-video", "v.mp4"}).command_line.mode, CommandLine::Mode::PlayVideo);
  EXPECT_EQ(parse({"--fullscreen", "--help"}).command_line.mode, CommandLine::Mode::Help);
}

TEST(CommandLine, InstalledPackagesAndTheOfflineNetwork) {
  struct Case {
    std::vector<std::string_view> args;
    std::vector<std::string> packages;
    bool offline;
  };
  const Case cases[] = {
      {{}, {}, false},
      {{"--installed-packages", "com.whatsapp"}, {"com.whatsapp"}, false},
      {{"--installed-packages", "com.whatsapp, com.facebook.lite,,com.google.android.gm"},
       {"com.whatsapp", "com.facebook.lite", "com.google.android.gm"},
       false},
      {{"--installed-packages", ""}, {}, false},
      {{"--offline", "--installed-packages", "com.whatsapp"}, {"com.whatsapp"}, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> args = {"--headless", "--script", "s"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = parse(args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.command_line.installed_packages, c.packages);
    EXPECT_EQ(r.command_line.offline, c.offline);
  }
  auto window = parse({"--installed-packages", "com.whatsapp"});
  ASSERT_TRUE(window.ok()) << window.error;
  EXPECT_EQ(window.command_line.installed_packages, std::vector<std::string>{"com.whatsapp"});
}

TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--headless", "--script", "s", "--fullscreen"}, "--fullscreen has no meaning with --headless"},
      {{"--script", "s"}, "--script and --trace need --headless"},
      {{"--screen", "1136"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '1136'"},
      {{"--screen", "0x640"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '0x640'"},
      {{"--screen", "20000x640"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '20000x640'"},
      {{"--screen", "12x-4"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '12x-4'"},
      {{"--screen"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got ''"},
      {{"--offline"}, "--offline needs --headless (the window asks the machine's network)"},
      {{"--installed-packages"},
       "--installed-packages needs package names separated by commas (e.g. com.whatsapp), got ''"},
      {{"--installed-packages", "com.whatsapp;rm"},
       "--installed-packages needs package names separated by commas (e.g. com.whatsapp), got 'com.whatsapp;rm'"},
      {{"--installed-packages", "com.what sapp"},
       "--installed-packages needs package names separated by commas (e.g. com.whatsapp), got 'com.what sapp'"},
  };
  for (const Case& c : cases) {
    auto r = parse(c.args);
    EXPECT_EQ(r.error, c.error);
  }
}

} // namespace
} // namespace wb::host
