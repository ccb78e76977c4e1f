/*
 * Checks the command line parser by what it returns: the values of an accepted line, the exact
 * message for a refused one, and the help and version texts. A small helper feeds it argument
 * lists without the program's name, and the option combinations and mistakes sit in tables, so a
 * further case is one more row. One test makes a real file and a link to it, because there the
 * answer depends on what is on disk; the other tests use made-up paths that need not exist.
 */
#include "host/command_line.h"

#include "engine/testing/fake_directories.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace wb::host {
namespace {

// Takes the vector by value so that a test can write a braced list. The views own no text, so what
// they point to has to live until the call returns; a temporary path's c_str() in the argument
// list does.
Result<CommandLine> parse(std::vector<std::string_view> args) { return CommandLine::parse(args); }

TEST(CommandLine, ChoosesTheModeAndTakesTheValues) {
  // No option here names a mode, so the window is the default, and the screen size that is not
  // given falls back to 1136 by 640.
  auto window = parse({"--fullscreen", "--data-dir", "/d", "--content-dir", "/c", "--resources", "/r"});
  ASSERT_TRUE(window.ok()) << window.error().message;
  EXPECT_EQ(window.value().mode, CommandLine::Mode::Window);
  EXPECT_TRUE(window.value().fullscreen);
  EXPECT_EQ(window.value().data_dir, std::filesystem::path("/d"));
  EXPECT_EQ(window.value().content_dir, std::filesystem::path("/c"));
  EXPECT_EQ(window.value().resource_dir, std::filesystem::path("/r"));
  EXPECT_EQ(window.value().screen_width, 1136);
  EXPECT_EQ(window.value().screen_height, 640);
  EXPECT_EQ(window.value().seed, std::nullopt) << "no seed: the clock seeds the draws";
  EXPECT_EQ(window.value().language, std::nullopt) << "no language: the locale settings choose";
  auto german = parse({"--language", "de_DE.UTF-8"});
  ASSERT_TRUE(german.ok()) << german.error().message;
  // The language is kept as written, with its territory and encoding, and is not cut down to "de".
  EXPECT_EQ(german.value().language, "de_DE.UTF-8");

  auto headless = parse({"--headless", "--script", "a.script", "--trace", "t.tsv", "--screen", "800x480"});
  ASSERT_TRUE(headless.ok()) << headless.error().message;
  EXPECT_EQ(headless.value().mode, CommandLine::Mode::Headless);
  EXPECT_EQ(headless.value().script, std::filesystem::path("a.script"));
  EXPECT_EQ(headless.value().trace, std::filesystem::path("t.tsv"));
  EXPECT_EQ(headless.value().screen_width, 800);
  EXPECT_EQ(headless.value().screen_height, 480);
  // An option that was not given is nullopt, which keeps it apart from any number.
  EXPECT_EQ(headless.value().monkey_events, std::nullopt);

  // A monkey run is the other way to satisfy --headless, which is refused without a script or a
  // number of events; the script path then stays empty.
  auto monkey = parse({"--headless", "--monkey", "25000", "--seed", "3"});
  ASSERT_TRUE(monkey.ok()) << monkey.error().message;
  EXPECT_EQ(monkey.value().mode, CommandLine::Mode::Headless);
  EXPECT_EQ(monkey.value().monkey_events, 25000);
  EXPECT_TRUE(monkey.value().script.empty());

  // Both ends of the range are taken: 4294967295 is the largest 32-bit unsigned value, and 0 is a
  // seed like the others, not a sign for "none".
  for (auto [text, seed] : {std::pair{"0", 0u}, std::pair{"42", 42u}, std::pair{"4294967295", 4294967295u}}) {
    EXPECT_EQ(parse({"--headless", "--script", "a", "--seed", text}).value().seed, seed) << text;
    EXPECT_EQ(parse({"--seed", text}).value().seed, seed) << "the window takes it too";
  }

  EXPECT_EQ(parse({"--play-video", "v.mp4"}).value().mode, CommandLine::Mode::PlayVideo);
  // Help wins over an option before it, and in the next line --version wins over an unknown option
  // after it, which would be refused on its own.
  EXPECT_EQ(parse({"--fullscreen", "--help"}).value().mode, CommandLine::Mode::Help);
  EXPECT_EQ(parse({"--version", "--frobnicate"}).value().mode, CommandLine::Mode::Version);
}

TEST(CommandLine, InstalledPackagesAndTheOfflineNetwork) {
  struct Case {
    std::vector<std::string_view> args;
    std::vector<std::string> packages;
    bool offline;
  };
  // Spaces after a comma are dropped and so is the empty entry between two commas, which leaves
  // three names in the third row. An empty value gives an empty list, whereas the option with no
  // value at all is a mistake.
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
    // The cases run headless because --offline is refused in the window. A script comes with it
    // because --headless alone is refused too.
    std::vector<std::string_view> args = {"--headless", "--script", "s"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = parse(args);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value().installed_packages, c.packages);
    EXPECT_EQ(r.value().offline, c.offline);
  }
  // The package list, unlike --offline, is also taken in the window.
  auto window = parse({"--installed-packages", "com.whatsapp"});
  ASSERT_TRUE(window.ok()) << window.error().message;
  EXPECT_EQ(window.value().installed_packages, std::vector<std::string>{"com.whatsapp"});
}

TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string_view> args;
    std::string error;
  };
  // Messages are compared whole, with the refused text quoted in them. The number rows stand just
  // past a limit or end in stray characters: 4294967296 is one above the largest seed, and "12ab"
  // and "5k" are refused, not read as 12 and 5. Several options report a missing value as '',
  // while --data-dir has a wording of its own. The last trace row spells one path in two ways:
  // "./run/../run/s.script" comes down to "run/s.script".
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--sample", "stray"}, "unexpected argument 'stray'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--headless"}, "--headless needs --script FILE or --monkey EVENTS"},
      {{"--headless", "--script", "s", "--fullscreen"}, "--fullscreen has no meaning with --headless"},
      {{"--script", "s"}, "--script and --trace need --headless"},
      {{"--screen", "1136"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '1136'"},
      {{"--screen", "0x640"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '0x640'"},
      {{"--screen", "20000x640"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '20000x640'"},
      {{"--screen", "12x-4"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got '12x-4'"},
      {{"--screen"}, "--screen needs WIDTHxHEIGHT (e.g. 1136x640), got ''"},
      {{"--seed"}, "--seed needs a whole number from 0 to 4294967295, got ''"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, got '-1'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, got '4294967296'"},
      {{"--seed", "12ab"}, "--seed needs a whole number from 0 to 4294967295, got '12ab'"},
      {{"--offline"}, "--offline needs --headless (the window asks the machine's network)"},
      {{"--monkey", "10"}, "--monkey needs --headless"},
      {{"--headless", "--monkey", "10", "--script", "s"}, "--script and --monkey cannot go together"},
      {{"--headless", "--monkey", "10", "--trace", "t"}, "--trace cannot go with --monkey"},
      {{"--headless", "--script", "s.script", "--trace", "s.script"},
       "--trace names the script's own file; give the trace a file of its own"},
      {{"--headless", "--script", "run/s.script", "--trace", "./run/../run/s.script"},
       "--trace names the script's own file; give the trace a file of its own"},
      {{"--headless", "--monkey", "0"}, "--monkey needs a number of events from 1 to 1000000000, got '0'"},
      {{"--headless", "--monkey", "2000000000"},
       "--monkey needs a number of events from 1 to 1000000000, got '2000000000'"},
      {{"--headless", "--monkey", "5k"}, "--monkey needs a number of events from 1 to 1000000000, got '5k'"},
      {{"--installed-packages"},
       "--installed-packages needs package names separated by commas (e.g. com.whatsapp), got ''"},
      {{"--installed-packages", "com.whatsapp;rm"},
       "--installed-packages needs package names separated by commas (e.g. com.whatsapp), got 'com.whatsapp;rm'"},
      {{"--installed-packages", "com.what sapp"},
       "--installed-packages needs package names separated by commas (e.g. com.whatsapp), got 'com.what sapp'"},
      {{"--language"}, "--language needs a language such as de, fr or pt_BR, got ''"},
      {{"--language", "../../etc/passwd"},
       "--language needs a language such as de, fr or pt_BR, got '../../etc/passwd'"},
  };
  for (const Case& c : cases) {
    auto r = parse(c.args);
    // The expected message is printed on failure, as it is what tells the rows apart.
    ASSERT_FALSE(r.ok()) << c.error;
    EXPECT_EQ(r.error().message, c.error);
  }
}

// A trace written over its own script would leave the run passing and the script gone.
TEST(CommandLine, ATraceIsNeverTheScriptItselfNotEvenThroughALink) {
  FakeDirectories scratch;
  const std::filesystem::path script = scratch.root() / "s.script";
  // The unnamed stream closes at the end of the statement, so the script is on disk before the
  // link to it is made.
  std::ofstream(script) << "quit\n";
  std::filesystem::create_symlink(script, scratch.root() / "link.tsv");
  // The two names share nothing but their folder, so comparing the paths as text would let this
  // pair through; the link has to be followed.
  auto linked = parse({"--headless", "--script", script.c_str(), "--trace", (scratch.root() / "link.tsv").c_str()});
  ASSERT_FALSE(linked.ok());
  EXPECT_EQ(linked.error().message, "--trace names the script's own file; give the trace a file of its own");
  // The counterpart: a trace beside the script, under a name that does not exist yet, is accepted.
  auto beside = parse({"--headless", "--script", script.c_str(), "--trace", (scratch.root() / "s.tsv").c_str()});
  EXPECT_TRUE(beside.ok()) << beside.error().message;
}

// Every option the parser takes starts a line of its own in the help text.
TEST(CommandLine, HelpNamesEveryOptionOnItsOwnLine) {
  const std::string usage = CommandLine::usage();
  for (std::string_view option :
       {"--fullscreen", "--screen WxH", "--data-dir DIR", "--content-dir DIR", "--resources DIR", "--sample",
        "--headless", "--script FILE", "--trace FILE", "--monkey EVENTS", "--play-video FILE", "--seed N",
        "--installed-packages LIST", "--offline", "--language LANG", "--version", "-h, --help"})
    EXPECT_NE(usage.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << usage;
  // A "{}" left in the text would be a placeholder that was never filled in.
  EXPECT_EQ(usage.find("{}"), std::string::npos) << usage;
  // Asking rfind for position 0 tests the beginning only: the result is 0 when the text starts
  // with "wordbloom " and npos otherwise.
  EXPECT_EQ(CommandLine::version().rfind("wordbloom ", 0), 0u);
}

} // namespace
} // namespace wb::host
