/*
 * Runs one Monkey through repeated headless starts of the app, all on the same data directory.
 * run_monkey settles the seed and the directory first, then calls one_start until the event budget
 * is spent or a start returns an error. The Monkey, with its random sequence and figures, outlives
 * the starts, while each start gets a session of its own.
 */
#include "host/monkey_run.h"

#include "composition/app_probe.h"
#include "engine/core/format.h"
#include "host/app_start.h"
#include "host/monkey.h"

#include <cstdlib>
#include <random>

namespace wb::host {

namespace {

std::string figures_text(const Monkey& monkey) {
  const Monkey::Figures& f = monkey.figures();
  std::string screens;
  for (const std::string& s : f.screens)
    if (!s.empty()) screens += (screens.empty() ? "" : ", ") + s;
  // The division is between integers, so simulated seconds are rounded down. An empty screen name
  // is left out of the count, as it is out of the list.
  return format("monkey: seed {}: {} events, {} frames ({} s simulated), {} starts of the app, {} checks, {} gate "
                "answers; {} screens reached: {}\n",
                monkey.seed(), f.events, f.frames, f.frames / Monkey::k_frame_rate, f.starts, f.checks, f.gate_answers,
                f.screens.size() - f.screens.count(""), screens);
}

// A data directory of the monkey's own, when none was named: every start of the app must see what
// the previous one saved.
std::optional<std::filesystem::path> own_data_dir() {
  // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "wordbloom-monkey-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) return std::filesystem::path(made);
  return std::nullopt;
}

// One start of the app: the play, then the end of the scene, whose last saves are checked too.
Result<void> one_start(const HeadlessSession::Settings& settings, Monkey& monkey, const AppProbe& checks,
                       std::ostream& errors) {
  HeadlessSession::Settings s = settings;
  // Each start draws other challenges and orders, repeatably.
  s.seed = monkey.seed() + static_cast<std::uint32_t>(monkey.figures().starts);
  // play() raises the count of starts only later, so with seed 7 the first start gets 7 and the
  // second 8.
  HeadlessSession session(std::move(s));
  if (Result<void> r = session.ready(); !r) return r;
  WB_TRY(start_app(session.engine()));
  const Vec2 screen{static_cast<float>(settings.screen_width), static_cast<float>(settings.screen_height)};
  Result<void> played = monkey.play(session.engine().world(), session.engine().input(), checks, screen);
  // The session is ended before a failed play returns, and the play's own error wins over an
  // incomplete trace.
  if (session.end(0, errors) != 0 && played) return failure("the trace is incomplete");
  WB_TRY(played);
  WB_TRY(checks.documents_readable());
  return checks.children_match_files(nullptr);
}

} // namespace

int run_monkey(HeadlessSession::Settings settings, std::int64_t events, std::ostream& out, std::ostream& errors) {
  if (!settings.seed) settings.seed = std::random_device{}();
  std::optional<std::filesystem::path> made;
  if (!settings.data_dir) {
    made = own_data_dir();
    if (!made) {
      errors << "wordbloom: cannot make a temporary data directory for the monkey\n";
      return 1;
    }
    settings.data_dir = made;
  }
  Monkey monkey(*settings.seed, events);
  AppProbe checks(*settings.data_dir);
  int code = 0;
  while (!monkey.spent()) {
    if (Result<void> r = one_start(settings, monkey, checks, errors); !r) {
      errors << monkey.failure_text(r.error()) << "\n";
      code = 1;
      break;
    }
  }
  out << figures_text(monkey);
  if (made) {
    // With an error code, a failed removal neither throws nor changes the exit code.
    std::error_code ec;
    std::filesystem::remove_all(*made, ec);
  }
  return code;
}

} // namespace wb::host
