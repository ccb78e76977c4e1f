/*
 * Checks how script text becomes commands: one line through Script::parse_line, a whole text
 * through Script::parse, and a file through Script::load. A parsed line has three outcomes: a
 * command, an empty optional when there is nothing to run, or an Error carrying a line number and
 * a message. script_failure_text puts a file name in front of such an Error, and the last tests
 * compare that text in full. The line tests walk tables of cases, so a new piece of syntax needs a
 * row among the good lines and rows among the bad. No command is carried out here.
 */
#include "host/script.h"

#include <gtest/gtest.h>

namespace wb::host {
namespace {

using Kind = ScriptCommand::Kind;

// Uses ADD_FAILURE because gtest's ASSERT macros cannot return from a function that gives a value;
// the default command returned lets the other cases go on. A line that parses to no command also
// comes back as a default command, without a failure of its own, so the caller must compare the
// fields.
ScriptCommand parse_good(std::string_view line) {
  auto parsed = Script::parse_line(line, 1);
  if (!parsed) {
    ADD_FAILURE() << line << "\n" << script_failure_text(parsed.error(), "t");
    return ScriptCommand{};
  }
  return parsed.value().value_or(ScriptCommand{});
}

TEST(ScriptLine, GoodLinesGiveTheirCommand) {
  struct Case {
    std::string_view line;
    Kind kind;
    std::string path;
    // Holds whichever string is not an object path: typed text, a key's name, a file name, or the
    // child or parent of expect-layout.
    std::string text;
    double seconds;
    // A wheel command keeps its notches in dy, so "wheel ... -2.5" gives dx 0 and dy -2.5, while a
    // drag fills both and puts its duration in seconds.
    float dx, dy;
  };
  // Quotes keep spaces that would otherwise split or trim an argument. The text of type and
  // expect-text runs to the end of the line, so a # there is text, and "" is how an empty text is
  // written.
  const Case cases[] = {
      {"wait 1.5", Kind::Wait, "", "", 1.5, 0, 0},
      {"  wait   0  ", Kind::Wait, "", "", 0.0, 0, 0},
      {"tap Canvas/Menu/btnPlay", Kind::Tap, "Canvas/Menu/btnPlay", "", 0, 0, 0},
      {"tap **/btnPlay", Kind::Tap, "**/btnPlay", "", 0, 0, 0},
      {"tap \"**/Big Button\"", Kind::Tap, "**/Big Button", "", 0, 0, 0},
      {"press **/Slider/Handle", Kind::Press, "**/Slider/Handle", "", 0, 0, 0},
      {"release", Kind::Release, "", "", 0, 0, 0},
      {"drag **/Handle 120 -4.5 0.25", Kind::Drag, "**/Handle", "", 0.25, 120.0f, -4.5f},
      {"wheel \"**/Child List\" -2.5", Kind::Wheel, "**/Child List", "", 0, 0, -2.5f},
      {"back", Kind::Back, "", "", 0, 0, 0},
      {"type Mia Rose", Kind::Type, "", "Mia Rose", 0, 0, 0},
      {"type \"  two spaces  \"", Kind::Type, "", "  two spaces  ", 0, 0, 0},
      {"type # not a comment", Kind::Type, "", "# not a comment", 0, 0, 0},
      {"type \"\"", Kind::Type, "", "", 0, 0, 0},
      {"key Backspace", Kind::Key, "", "Backspace", 0, 0, 0},
      {"screenshot out/menu.png", Kind::Screenshot, "", "out/menu.png", 0, 0, 0},
      {"screenshot \"my shots/Menu.PNG\"", Kind::Screenshot, "", "my shots/Menu.PNG", 0, 0, 0},
      {"expect-active **/Menu", Kind::ExpectActive, "**/Menu", "", 0, 0, 0},
      {"expect-inactive Canvas/Popup", Kind::ExpectInactive, "Canvas/Popup", "", 0, 0, 0},
      {"expect-text **/Title Hello there", Kind::ExpectText, "**/Title", "Hello there", 0, 0, 0},
      {"expect-text **/Title \"\"", Kind::ExpectText, "**/Title", "", 0, 0, 0},
      {"expect-layout **/Popup", Kind::ExpectLayout, "**/Popup", "", 0, 0, 0},
      {"expect-layout **/Popup parent 439", Kind::ExpectLayout, "**/Popup", "parent", 0, 0, 0},
      {"quit\r", Kind::Quit, "", "", 0, 0, 0},
      {"drop-file photos/dog.jpg", Kind::DropFile, "", "photos/dog.jpg", 0, 0, 0},
      {"drop-file \"my photos/dog.jpg\"", Kind::DropFile, "", "my photos/dog.jpg", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptCommand cmd = parse_good(c.line);
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(cmd.path, c.path);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
    EXPECT_FLOAT_EQ(cmd.dx, c.dx);
    EXPECT_FLOAT_EQ(cmd.dy, c.dy);
    EXPECT_EQ(cmd.line, 1);
  }
  // The table has no column for ppi, so it is checked apart.
  EXPECT_FLOAT_EQ(parse_good("expect-layout **/Popup child 439").ppi, 439.0f);
  EXPECT_FLOAT_EQ(parse_good("expect-layout **/Popup").ppi, 0.0f) << "no device: no sizes measured";
}

TEST(ScriptLine, BlankAndCommentLinesAreSkipped) {
  for (std::string_view line : {"", "   ", "\t\r", "# a comment", "   # indented comment"}) {
    SCOPED_TRACE(line);
    auto parsed = Script::parse_line(line, 3);
    // Skipping is a success with an empty optional, not an error; a caller has to test both before
    // it uses the command.
    ASSERT_TRUE(parsed.ok());
    EXPECT_FALSE(parsed.value().has_value());
  }
}

TEST(ScriptLine, BadLinesSayWhatWasExpectedAndFound) {
  struct Case {
    std::string_view line;
    // Matched anywhere in the message, so a row can name just the part that matters to it; found
    // must match through to the message's end.
    std::string expected_fragment;
    std::string found;
  };
  // A number must fill its whole word and lie in range: "1s" fails on its tail, "1e9" on the limit
  // of 3600. Too few arguments are reported as "nothing", too many by the first word left over.
  const Case cases[] = {
      {"jump 3", "a command: wait, tap, press, release, drag, wheel, back, type, key, screenshot", "\"jump\""},
      {"Wait 1", "a command:", "\"Wait\""},
      {"wait", "SECONDS, a number from 0 to 3600", "nothing"},
      {"wait soon", "SECONDS", "\"soon\""},
      {"wait -1", "SECONDS", "\"-1\""},
      {"wait 1e9", "SECONDS", "\"1e9\""},
      {"wait nan", "SECONDS", "\"nan\""},
      {"wait 1 2", "nothing after SECONDS", "\"2\""},
      {"wait 1s", "SECONDS", "\"1s\""},
      {"tap", "PATH", "nothing"},
      {"tap a//b", "PATH", "\"a//b\" (an empty name between slashes)"},
      {"tap a/**/b", "PATH", "\"a/**/b\" ('**' is allowed only at the start)"},
      {"tap **/", "PATH", "\"**/\" (no name after '**/')"},
      {"tap a/", "PATH", "\"a/\" (an empty name between slashes)"},
      {"tap a b", "nothing after PATH", "\"b\""},
      {"tap \"open", "PATH", "\"open with no closing quote"},
      {"release now", "nothing after release", "\"now\""},
      {"back 2", "nothing after back", "\"2\""},
      {"quit please", "nothing after quit", "\"please\""},
      {"drag **/Handle 10", "DY, a distance in pixels", "nothing"},
      {"drag **/Handle x 0 1", "DX, a distance in pixels", "\"x\""},
      {"drag **/Handle 1 2", "SECONDS", "nothing"},
      {"drag **/Handle 1 2 3 4", "nothing after SECONDS", "\"4\""},
      {"wheel **/List", "NOTCHES, a number from -100 to 100", "nothing"},
      {"wheel **/List 101", "NOTCHES", "\"101\""},
      {"wheel **/List 1 2", "nothing after NOTCHES", "\"2\""},
      {"type", "TEXT to type", "nothing"},
      {"key", "NAME, one of Backspace", "nothing"},
      {"key Enter", "NAME, one of Backspace", "\"Enter\""},
      {"key End 2", "nothing after NAME", "\"2\""},
      {"screenshot", "FILE.png", "nothing"},
      {"screenshot shot.jpg", "FILE.png, a file name ending in .png", "\"shot.jpg\""},
      {"screenshot .png", "FILE.png, a file name ending in .png", "\".png\""},
      {"screenshot a.png b.png", "nothing after FILE.png", "\"b.png\""},
      {"expect-active", "PATH", "nothing"},
      {"expect-text **/Title", "TEXT, the text expected", "nothing"},
      {"expect-layout **/Popup adult 439", "child or parent", "\"adult\""},
      {"expect-layout **/Popup child", "PPI, the device's pixels an inch", "nothing"},
      {"expect-layout **/Popup child 10", "PPI, the device's pixels an inch", "\"10\""},
      {"expect-layout **/Popup child 439 x", "nothing after PPI", "\"x\""},
      {"drop-file", "FILE, the file to drop on the window", "nothing"},
      {"drop-file \"\"", "FILE, the file to drop on the window", "\"\""},
      {"drop-file a.jpg b.jpg", "nothing after FILE", "\"b.jpg\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Differs from the 1 passed for good lines, so a fixed line number in the parser would show
    // up.
    auto parsed = Script::parse_line(c.line, 7);
    ASSERT_FALSE(parsed.ok());
    const Error& e = parsed.error();
    EXPECT_EQ(e.line, 7);
    const std::string& m = e.message;
    EXPECT_TRUE(m.starts_with(std::string(c.line) + "\n  expected: ")) << m;
    EXPECT_NE(m.find(c.expected_fragment), std::string::npos) << m;
    // The message ends without a newline; script_failure_text adds the last one.
    EXPECT_TRUE(m.ends_with("\n  found:    " + std::string(c.found))) << m;
  }
}

TEST(Script, ParsesEveryLineAndNumbersThem) {
  // The text starts with a UTF-8 byte order mark, which must not hide the # after it. Comment and
  // blank lines yield no command but still count, so the three commands have the numbers 2, 4 and
  // 5. The \r before a newline is left out of source, and the last line needs no newline.
  auto parsed = Script::parse("\xEF\xBB\xBF# demo\nwait 1\n\ntap **/btnPlay\r\nquit");
  ASSERT_TRUE(parsed.ok());
  const Script* script = &parsed.value();
  ASSERT_EQ(script->commands().size(), 3u);
  EXPECT_EQ(script->commands()[0].line, 2);
  EXPECT_EQ(script->commands()[1].line, 4);
  EXPECT_EQ(script->commands()[1].source, "tap **/btnPlay");
  EXPECT_EQ(script->commands()[2].line, 5);
}

TEST(Script, StopsAtTheFirstBadLineWithAMessageNamingFileAndLine) {
  auto parsed = Script::parse("wait 1\ntap\nbogus\n");
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(script_failure_text(parsed.error(), "demo.script"),
            "demo.script:2: tap\n"
            "  expected: PATH: object names separated by '/', optionally starting with '**/'\n"
            "  found:    nothing\n");
}

TEST(Script, AMissingFileIsAnError) {
  auto parsed = Script::load("/nonexistent/dir/demo.script");
  ASSERT_FALSE(parsed.ok());
  // With no line to blame, the heading has no number. Its name is the one given to
  // script_failure_text, while the path after "found" is the one given to load.
  EXPECT_EQ(script_failure_text(parsed.error(), "demo.script"),
            "demo.script:\n"
            "  expected: a readable script file\n"
            "  found:    cannot open '/nonexistent/dir/demo.script'\n");
}

} // namespace
} // namespace wb::host
