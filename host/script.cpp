/*
 * Turns script text, one command to a line, into a list of ScriptCommand values, or into an error
 * that quotes the line with what was expected and what was found. load reads the file up to a size
 * cap and hands it to parse, which numbers the lines and gives each to parse_line. That looks up
 * the first word and has parse_arguments read the rest through an Arguments reader. Reader and
 * caller share one Mismatch, which keeps the line's first mistake and turns later reads into
 * no-ops, so argument errors are checked once, after the whole line. No command is run here.
 */
#include "host/script.h"

#include "engine/core/format.h"
#include "host/object_path.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

namespace wb::host {

namespace {

using Kind = ScriptCommand::Kind;

// kind_named and command_list both walk this table, so a kind left out of it is refused as a
// command even when name_of knows it. Its order is the order of the list in the error message.
constexpr std::array k_kinds = {
    Kind::Wait,       Kind::Tap,          Kind::Press,    Kind::Release,    Kind::Drag,         Kind::Wheel,
    Kind::Back,       Kind::Type,         Kind::Key,      Kind::Screenshot, Kind::ExpectActive, Kind::ExpectInactive,
    Kind::ExpectText, Kind::ExpectLayout, Kind::DropFile, Kind::Microphone, Kind::Record,       Kind::Quit};

// The carriage return counts as blank so that lines ending in CR LF parse like those ending in LF;
// parse has already split at the line feed.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string in_quotes(std::string_view s) { return format("\"{}\"", s); }

// Given both for a missing name and for an unknown one, so it has to agree with what
// edit_key_named and digit_key_named accept.
constexpr const char* k_key_what = "NAME, one of Backspace, Delete, Left, Right, Home, End, Submit or a digit 0 to 9";

// What a line held where something else was expected: the first mistake of the line.
struct Mismatch {
  // Empty means no mistake yet: failed() tests only this, so every failure must pass a text that
  // is not empty.
  std::string expected;
  std::string found;
};

// Reads the arguments of one line, left to right.
class Arguments {
public:
  // Both are borrowed: the line's text and the Mismatch must outlive the reader.
  Arguments(std::string_view rest, Mismatch& error) : m_rest(rest), m_error(&error) {}

  bool failed() const { return !m_error->expected.empty(); }
  bool at_end() const { return trim(m_rest).empty(); }

  // The next blank-separated token; a token in double quotes may hold blanks.
  std::optional<std::string> token(std::string_view what) {
    if (failed()) return std::nullopt;
    m_rest = trim(m_rest);
    if (m_rest.empty()) return fail(what, "nothing");
    // There is no escape for a quote inside quotes: the next quote closes the token. From "a b" 3
    // the value is a b, and a blank and 3 remain; "" gives an empty value, which is not a failure
    // here.
    if (m_rest.front() == '"') {
      size_t close = m_rest.find('"', 1);
      if (close == std::string_view::npos) return fail(what, format("{} with no closing quote", m_rest));
      std::string value(m_rest.substr(1, close - 1));
      m_rest.remove_prefix(close + 1);
      // Without this, "ab"cd would pass as two tokens, ab and cd.
      if (!m_rest.empty() && !is_blank(m_rest.front()))
        return fail(what, format("'{}' right after the closing quote", m_rest));
      return value;
    }
    // A quote that does not start the token is an ordinary character here.
    size_t end = 0;
    while (end < m_rest.size() && !is_blank(m_rest[end])) ++end;
    std::string value(m_rest.substr(0, end));
    m_rest.remove_prefix(end);
    return value;
  }

  std::optional<std::string> path() {
    auto t = token("PATH: object names separated by '/', optionally starting with '**/'");
    if (!t) return std::nullopt;
    // The path is only checked; it is returned as the text that was written.
    if (auto problem = ObjectPath::problem(*t))
      return fail("PATH: object names separated by '/', optionally starting with '**/'",
                  format("{} ({})", in_quotes(*t), *problem));
    return t;
  }

  std::optional<double> number(std::string_view what, double min, double max) {
    auto t = token(what);
    if (!t) return std::nullopt;
    double value = 0.0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), value);
    // The whole token must be the number, so 1.5s is refused. from_chars also reads nan and inf,
    // and nan would slip through both range comparisons, hence the isfinite test.
    if (ec != std::errc() || end != t->data() + t->size() || !std::isfinite(value) || value < min || value > max)
      return fail(what, in_quotes(*t));
    return value;
  }

  // Takes everything left on the line, inner blanks included, so that a text of several words
  // needs no quotes. No end() call is needed after it.
  std::optional<std::string> rest_text(std::string_view what, bool allow_empty) {
    if (failed()) return std::nullopt;
    std::string_view text = trim(m_rest);
    m_rest = {};
    // Only one outer pair is removed, and inner quotes stay. The size test keeps a lone quote from
    // counting as both ends of a pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      text = text.substr(1, text.size() - 2);
      if (!text.empty() || allow_empty) return std::string(text);
    }
    // Reached without quotes even when allow_empty is set: an empty text has to be written as "",
    // so a forgotten one is still reported.
    if (text.empty()) return fail(what, "nothing");
    return std::string(text);
  }

  // Called after the last argument: anything left over is a mistake.
  void end(std::string_view what) {
    if (failed()) return;
    std::string_view left = trim(m_rest);
    if (!left.empty()) fail(what, in_quotes(left));
  }

  void reject(std::string_view expected, std::string found) { fail(expected, std::move(found)); }

private:
  // Returns nullopt so that a reader of any optional type can report and return in one statement.
  // Only the first mistake is kept, since later ones may merely follow from it.
  std::nullopt_t fail(std::string_view expected, std::string found) {
    if (!failed()) {
      m_error->expected = std::string(expected);
      m_error->found = std::move(found);
    }
    return std::nullopt;
  }

  std::string_view m_rest;
  Mismatch* m_error;
};

std::optional<Kind> kind_named(std::string_view word) {
  for (Kind k : k_kinds)
    if (ScriptCommand::name_of(k) == word) return k;
  return std::nullopt;
}

std::string command_list() {
  std::string out;
  for (Kind k : k_kinds) {
    if (!out.empty()) out += ", ";
    out += ScriptCommand::name_of(k);
  }
  return out;
}

// Reads on after a mistake without checking: the value_or defaults then fill the command, but
// parse_line discards it once failed() is true.
void parse_arguments(ScriptCommand& c, Arguments& a) {
  constexpr double k_seconds_max = Script::k_max_seconds;
  std::string seconds_what = format("SECONDS, a number from 0 to {}", k_seconds_max);
  switch (c.kind) {
  case Kind::Wait:
    c.seconds = a.number(seconds_what, 0.0, k_seconds_max).value_or(0.0);
    a.end("nothing after SECONDS");
    break;
  case Kind::Tap:
  case Kind::Press:
  case Kind::ExpectActive:
  case Kind::ExpectInactive:
    c.path = a.path().value_or("");
    a.end("nothing after PATH");
    break;
  case Kind::Drag:
    c.path = a.path().value_or("");
    c.dx = static_cast<float>(a.number("DX, a distance in pixels", -1e6, 1e6).value_or(0.0));
    c.dy = static_cast<float>(a.number("DY, a distance in pixels", -1e6, 1e6).value_or(0.0));
    c.seconds = a.number(seconds_what, 0.0, k_seconds_max).value_or(0.0);
    a.end("nothing after SECONDS");
    break;
  case Kind::ExpectLayout: {
    c.path = a.path().value_or("");
    // The path alone is a complete command, leaving text and ppi as they were. Once a who is
    // given, PPI is required as well.
    if (a.at_end()) break;
    constexpr const char* who = "child or parent, who taps the screen's controls";
    c.text = a.token(who).value_or("");
    if (!a.failed() && c.text != "child" && c.text != "parent") a.reject(who, in_quotes(c.text));
    c.ppi = static_cast<float>(a.number("PPI, the device's pixels an inch", 50.0, 2000.0).value_or(0.0));
    a.end("nothing after PPI");
    break;
  }
  case Kind::Wheel:
    c.path = a.path().value_or("");
    c.dy = static_cast<float>(a.number("NOTCHES, a number from -100 to 100", -100.0, 100.0).value_or(0.0));
    a.end("nothing after NOTCHES");
    break;
  case Kind::Release:
  case Kind::Back:
  case Kind::Quit: a.end(format("nothing after {}", ScriptCommand::name_of(c.kind))); break;
  case Kind::Type: c.text = a.rest_text("TEXT to type (\"\" for none)", true).value_or(""); break;
  case Kind::Key:
    c.text = a.token(k_key_what).value_or("");
    if (!a.failed() && !edit_key_named(c.text) && !digit_key_named(c.text)) a.reject(k_key_what, in_quotes(c.text));
    a.end("nothing after NAME");
    break;
  case Kind::Screenshot: {
    c.text = a.token("FILE.png, the picture file to write").value_or("");
    // Compares the last four characters in lower case, so Shot.PNG passes, while a bare .png is
    // refused for having no name before it. The cast matters because tolower is undefined for
    // negative char values.
    std::string ext = c.text.size() >= 4 ? c.text.substr(c.text.size() - 4) : "";
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!a.failed() && (ext != ".png" || c.text.size() == 4))
      a.reject("FILE.png, a file name ending in .png", in_quotes(c.text));
    a.end("nothing after FILE.png");
    break;
  }
  case Kind::DropFile:
    c.text = a.token("FILE, the file to drop on the window").value_or("");
    // A quoted empty token is read without failure, so it has to be refused here.
    if (!a.failed() && c.text.empty()) a.reject("FILE, the file to drop on the window", "\"\"");
    a.end("nothing after FILE");
    break;
  case Kind::ExpectText:
    c.path = a.path().value_or("");
    // The path is one token and the rest is the text: after the path A/B, Hello world is expected
    // as a whole.
    c.text = a.rest_text("TEXT, the text expected (\"\" for none)", true).value_or("");
    break;
  case Kind::Microphone:
    c.text = a.token("FILE, a raw recording the microphone hears, or none").value_or("");
    a.end("nothing after FILE");
    break;
  case Kind::Record:
    c.seconds = a.number("SECONDS, a number from 0 to 30", 0.0, 30.0).value_or(0.0);
    a.end("nothing after SECONDS");
    break;
  }
}

} // namespace

// Has three outcomes: an empty optional for a blank line or a comment, a command, or an error. A #
// starts a comment only as the line's first character that is not blank; further on it belongs to
// the arguments.
Result<std::optional<ScriptCommand>> Script::parse_line(std::string_view line, int number) {
  std::string_view body = trim(line);
  if (body.empty() || body.front() == '#') return std::optional<ScriptCommand>();
  size_t end = 0;
  while (end < body.size() && !is_blank(body[end])) ++end;
  std::string_view word = body.substr(0, end);
  auto kind = kind_named(word);
  if (!kind) return script_failure(number, body, format("a command: {}", command_list()), in_quotes(word));
  ScriptCommand c;
  c.kind = *kind;
  c.line = number;
  // A copy, because body only views the caller's text, which the command may outlive.
  c.source = std::string(body);
  Mismatch mismatch;
  Arguments args(body.substr(end), mismatch);
  parse_arguments(c, args);
  if (args.failed()) return script_failure(number, body, mismatch.expected, mismatch.found);
  return std::optional<ScriptCommand>(std::move(c));
}

Result<Script> Script::parse(std::string_view text) {
  Script script;
  int number = 0;
  // A byte-order mark, as some editors write, is not part of the first command.
  size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    size_t nl = text.find('\n', pos);
    // The last line needs no line feed. A text that ends in one yields a final empty line, which
    // parse_line skips.
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // The number goes up for blank and comment lines too, so that errors name the line as an
    // editor counts it.
    WB_TRY_ASSIGN(std::optional<ScriptCommand> command, parse_line(line, ++number));
    if (command) script.m_commands.push_back(std::move(*command));
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return script;
}

Result<Script> Script::load(const std::filesystem::path& file) {
  auto unreadable = [&](std::string why) {
    return script_failure(0, "", "a readable script file", format("cannot read '{}': {}", file.string(), why));
  };
  // A folder opens as a stream on Linux and reads as nothing: it would pass for an empty script.
  std::error_code ec;
  // With the error code given this does not throw; a path that cannot be examined counts as no
  // directory and is left to the open below.
  if (std::filesystem::is_directory(file, ec)) return unreadable("it is a directory");
  std::ifstream in(file, std::ios::binary);
  if (!in) return script_failure(0, "", "a readable script file", format("cannot open '{}'", file.string()));
  // Pipes and devices stay allowed, so the text is read in pieces up to the cap rather than sized
  // first; one byte more than the cap tells an endless source from a script at the limit.
  std::string text;
  char piece[64 * 1024];
  // A short last piece sets the stream's fail state but still has a gcount above 0, so it is
  // appended; the next read yields 0 and ends the loop.
  while (text.size() <= k_max_bytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<size_t>(in.gcount()));
  // Reaching the end of the file sets eof and fail but not bad, so only a real read error stops
  // here.
  if (in.bad()) return unreadable(std::strerror(errno));
  if (text.size() > k_max_bytes) return unreadable(format("it is larger than {} bytes", k_max_bytes));
  return parse(text);
}

// These are the words scripts are written with, as kind_named compares against them: changing one
// breaks the scripts that use it.
std::string_view ScriptCommand::name_of(Kind kind) {
  switch (kind) {
  case Kind::Wait: return "wait";
  case Kind::Tap: return "tap";
  case Kind::Press: return "press";
  case Kind::Release: return "release";
  case Kind::Drag: return "drag";
  case Kind::Wheel: return "wheel";
  case Kind::Back: return "back";
  case Kind::Type: return "type";
  case Kind::Key: return "key";
  case Kind::Screenshot: return "screenshot";
  case Kind::ExpectActive: return "expect-active";
  case Kind::ExpectInactive: return "expect-inactive";
  case Kind::ExpectText: return "expect-text";
  case Kind::ExpectLayout: return "expect-layout";
  case Kind::Microphone: return "microphone";
  case Kind::Record: return "record";
  case Kind::Quit: return "quit";
  case Kind::DropFile: return "drop-file";
  }
  return "?";
}

// The match is exact, including upper and lower case.
std::optional<EditKey> edit_key_named(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, EditKey>, 7> k_keys = {{{"Backspace", EditKey::Backspace},
                                                                           {"Delete", EditKey::Delete},
                                                                           {"Left", EditKey::Left},
                                                                           {"Right", EditKey::Right},
                                                                           {"Home", EditKey::Home},
                                                                           {"End", EditKey::End},
                                                                           {"Submit", EditKey::Submit}}};
  for (const auto& [key_name, key] : k_keys)
    if (key_name == name) return key;
  return std::nullopt;
}

std::optional<char> digit_key_named(std::string_view name) {
  if (name.size() != 1 || name[0] < '0' || name[0] > '9') return std::nullopt;
  return name[0];
}

Error script_failure(int line, std::string_view source, std::string_view expected, std::string_view found) {
  return Error{"", line, format("{}\n  expected: {}\n  found:    {}", source, expected, found)};
}

// A failure that belongs to no line (the script file itself) has no source, so its message starts
// with the line break before "expected:" and the name of the file stands alone on the first line.
std::string script_failure_text(const Error& error, std::string_view file) {
  if (error.line > 0) return format("{}:{}: {}\n", file, error.line, error.message);
  return format("{}:{}\n", file, error.message);
}

} // namespace wb::host
