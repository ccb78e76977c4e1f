/*
 * Turns the program's arguments into a CommandLine, or into a failure with one sentence on what
 * was wrong. The parse runs in two stages: a loop reads the arguments one by one and stops at the
 * first bad one, then a chain of checks settles the mode and refuses options that do not go
 * together. The small parsers for numbers, sizes and package names return nothing on bad text, and
 * the loop words the message. The help text comes from a table of its own, so a new option needs
 * both a branch in the loop and a row there.
 */
#include "host/command_line.h"

#include "engine/core/format.h"

#include <algorithm>
#include <charconv>

namespace wb::host {

namespace {

constexpr int k_max_side = 16384;

// Reads one side of a screen size. The whole text must be the number: from_chars stops at the
// first character it cannot use, so "720p" leaves end short of the text's end and is refused.
// Empty and overflowing texts come back as an error code.
std::optional<int> parse_side(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > k_max_side) return std::nullopt;
  return value;
}

// Whether two paths name one file: the same file (through a link too) when it exists, else the same
// place once resolved.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // Settles the case where both files exist, links included; a missing file gives false here and
  // goes on to the comparison below.
  if (std::filesystem::equivalent(a, b, ec)) return true;
  std::error_code ec_a, ec_b;
  // A trace file often does not exist yet, so its path is resolved as far as it exists and the
  // rest is tidied as text. Made absolute first, "run.txt" and "./run.txt" come out equal. A path
  // that cannot be resolved counts as a different file.
  const std::filesystem::path resolved_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec_a), ec_a);
  const std::filesystem::path resolved_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec_b), ec_b);
  return !ec_a && !ec_b && resolved_a == resolved_b;
}

} // namespace

// The unsigned type does part of the checking: from_chars takes no minus sign for it, and
// 4294967296 overflows and is refused instead of wrapping to 0.
std::optional<std::uint32_t> parse_seed(std::string_view text) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parse_event_count(std::string_view text) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The type is far wider than the limit, so 1000000001 and -5 are both read as numbers and
  // refused by the range test.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1 || value > k_max_monkey_events)
    return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> parse_screen_size(std::string_view text) {
  // Splits at the first 'x'. In "1280x720x2" the second side is then "720x2", which parse_side
  // refuses.
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = parse_side(text.substr(0, x));
  auto h = parse_side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

std::optional<std::vector<std::string>> parse_package_names(std::string_view text) {
  std::vector<std::string> names;
  auto is_blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  auto is_name_char = [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '.';
  };
  size_t at = 0;
  // The bound is inclusive so that the piece after the last comma is handled too. For "a.b, c" (6
  // characters) the first piece ends at 3, the second starts at 4 and ends at 6, and at becomes 7,
  // which ends the loop.
  while (at <= text.size()) {
    size_t end = std::min(text.find(',', at), text.size());
    std::string_view name = text.substr(at, end - at);
    while (!name.empty() && is_blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
    // Empty pieces are passed over, so "a,,b" gives two names, but one bad character refuses the
    // whole list.
    if (!name.empty()) {
      for (char ch : name)
        if (!is_name_char(ch)) return std::nullopt;
      names.emplace_back(name);
    }
    at = end + 1;
  }
  return names;
}

Result<CommandLine> CommandLine::parse(std::span<const std::string_view> args) {
  CommandLine c;
  std::string error;
  bool headless = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Takes the next argument as the current option's value and moves i onto it, so the loop does
    // not read it again as an option. It is taken as it stands, even with a leading dash.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    auto path_value = [&](std::optional<std::filesystem::path>& into) {
      if (auto v = value())
        into = std::filesystem::path(*v);
      else
        error = format("{} needs a value", arg);
    };
    // Help and version return at once: later arguments are not read and the checks on combinations
    // are skipped.
    if (arg == "--help" || arg == "-h") {
      c.mode = Mode::Help;
      return c;
    } else if (arg == "--version") {
      c.mode = Mode::Version;
      return c;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--fullscreen") {
      c.fullscreen = true;
    } else if (arg == "--sample") {
      c.sample = true;
    } else if (arg == "--script" || arg == "--play-video") {
      // The script and the video are plain paths in which empty means not given, so the value goes
      // through a local optional first.
      std::optional<std::filesystem::path> p;
      path_value(p);
      if (p) (arg == "--script" ? c.script : c.video) = *p;
    } else if (arg == "--trace") {
      path_value(c.trace);
    } else if (arg == "--data-dir") {
      path_value(c.data_dir);
    } else if (arg == "--content-dir") {
      path_value(c.content_dir);
    } else if (arg == "--resources") {
      path_value(c.resource_dir);
    } else if (arg == "--seed") {
      auto v = value();
      c.seed = v ? parse_seed(*v) : std::nullopt;
      if (!c.seed) error = format("--seed needs a whole number from 0 to 4294967295, got '{}'", v ? *v : "");
    } else if (arg == "--monkey") {
      auto v = value();
      c.monkey_events = v ? parse_event_count(*v) : std::nullopt;
      if (!c.monkey_events)
        error = format("--monkey needs a number of events from 1 to {}, got '{}'", k_max_monkey_events, v ? *v : "");
    } else if (arg == "--offline") {
      c.offline = true;
    } else if (arg == "--desktop") {
      c.desktop = true;
    } else if (arg == "--installed-packages") {
      auto v = value();
      // An empty list is a valid answer here and differs from no value, which is the failure.
      auto names = v ? parse_package_names(*v) : std::nullopt;
      if (!names)
        error = format("--installed-packages needs package names separated by commas (e.g. com.whatsapp), got '{}'",
                       v ? *v : "");
      else
        c.installed_packages = std::move(*names);
    } else if (arg == "--language") {
      auto v = value();
      // Checks the shape alone, not whether a catalogue exists; "de_DE.UTF-8" passes. The cast is
      // needed because isalnum is undefined for negative char values.
      const bool tag =
          v && !v->empty() && v->size() <= 35 && std::all_of(v->begin(), v->end(), [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' || ch == '@';
          });
      if (!tag)
        error = format("--language needs a language such as de, fr or pt_BR, got '{}'", v ? *v : "");
      else
        c.language = std::string(*v);
    } else if (arg == "--screen") {
      auto v = value();
      auto size = v ? parse_screen_size(*v) : std::nullopt;
      if (!size) {
        error = format("--screen needs WIDTHxHEIGHT (e.g. {}x{}), got '{}'", k_default_width, k_default_height,
                       v ? *v : "");
      } else {
        c.screen_width = size->first;
        c.screen_height = size->second;
      }
    } else if (arg.starts_with('-')) {
      error = format("unknown option '{}'", arg);
    } else {
      error = format("unexpected argument '{}'", arg);
    }
    if (!error.empty()) return failure(std::move(error));
  }
  // Combinations are checked after the loop, so the order of the options does not matter. The
  // first rule that matches gives the message.
  if (headless) {
    c.mode = Mode::Headless;
    if (c.script.empty() && !c.monkey_events)
      error = "--headless needs --script FILE or --monkey EVENTS";
    else if (!c.script.empty() && c.monkey_events)
      error = "--script and --monkey cannot go together";
    else if (c.trace && !c.script.empty() && same_file(*c.trace, c.script))
      // The trace would be written over the script it traces.
      error = "--trace names the script's own file; give the trace a file of its own";
    else if (c.monkey_events && c.trace)
      // Every start of the app in a monkey's run would begin the trace file anew.
      error = "--trace cannot go with --monkey";
    else if (c.fullscreen)
      error = "--fullscreen has no meaning with --headless";
  } else if (c.offline) {
    error = "--offline needs --headless (the window asks the machine's network)";
  } else if (c.desktop) {
    error = "--desktop needs --headless (the window is the desktop)";
  } else if (!c.video.empty()) {
    c.mode = Mode::PlayVideo;
  } else if (!c.script.empty() || c.trace) {
    error = "--script and --trace need --headless";
  } else if (c.monkey_events) {
    error = "--monkey needs --headless";
  }
  if (!error.empty()) return failure(std::move(error));
  return c;
}

std::string CommandLine::usage() {
  // One line per option, so that a new option is one more line here.
  struct Option {
    std::string_view name;
    std::string_view help;
  };
  static constexpr Option k_options[] = {
      {"--fullscreen", "fill the screen instead of a {}x{} window"},
      {"--screen WxH", "window size, or the simulated screen of the headless runner"},
      {"--data-dir DIR", "where profiles and settings are kept (default $XDG_DATA_HOME/wordbloom)"},
      {"--content-dir DIR", "where the picture and sound bundles and the intro video are"},
      {"--resources DIR", "the resource folder (templates, scenes, documents, UI art)"},
      {"--sample", "show the host's sample screen instead of the app"},
      {"--headless", "run a script on a simulated clock, with no window and no sound"},
      {"--script FILE", "the script to run (see README, \"Headless runner\")"},
      {"--trace FILE", "write every traced event of the run, one line each"},
      {"--monkey EVENTS", "headless: a random user, repeatable with --seed, plays EVENTS events and checks the app"},
      {"--seed N", "draw every random choice (challenge, card order, particles) from a generator seeded with N"},
      {"--installed-packages LIST", "messaging apps (comma-separated Android package names) that count as installed"},
      {"--language LANG",
       "show the parents' texts in LANG (de, es, fr, it, pt_BR; default: LANGUAGE, LC_ALL, LC_MESSAGES, LANG)"},
      {"--offline", "headless only: the network reports no connection (default: connected)"},
      {"--desktop", "headless only: play the desktop (rating opens the store's web page, a share is copied)"},
      {"--play-video FILE", "play a video file alone, for trying it"},
      {"--version", "print the version and exit"},
      {"-h, --help", "print this help and exit"},
  };
  std::string text = "usage:\n"
                     "  wordbloom [OPTION]...                     open the window\n"
                     "  wordbloom --headless --script FILE [OPTION]...\n"
                     "  wordbloom --play-video FILE [--fullscreen] [--screen WxH]\n"
                     "\n"
                     "options:\n";
  constexpr size_t k_name_column = 28;
  for (const Option& option : k_options) {
    std::string name(option.name);
    // Pads the name to the help column. A name of 28 characters or more still gets one blank,
    // which pushes its help text to the right instead of running into it.
    name.resize(std::max(name.size() + 1, k_name_column), ' ');
    // Both default sides are passed for every row, though just the --fullscreen text has places
    // for them.
    text += "  " + name + format(option.help, k_default_width, k_default_height) + "\n";
  }
  return text;
}

std::string CommandLine::version() { return format("wordbloom {}\n", WORDBLOOM_VERSION); }

} // namespace wb::host
