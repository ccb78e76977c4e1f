/*
 * Feeds a recording from a file to the app at the pace of a simulated clock. The first question
 * about availability with a file named starts SDL's disk driver; start() then notes the clock, and
 * each take_samples() works out how many samples are due since then, reads ahead into a buffer and
 * gives out just that many. stop() empties the buffer and traces the totals, which stay until the
 * next start().
 */
#include "host/headless_microphone.h"

#include "engine/core/log.h"
#include "host/trace_writer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace wb::host {

namespace {

// How long a frame waits for the driver to read what is due: it reads a file far faster.
constexpr std::chrono::milliseconds k_read_timeout{2000};

// Full scale is 1.0, so a peak of 1.0 gives "0.0" and 0.5 gives "-6.0"; silence has no logarithm
// and is handled first.
std::string dbfs_text(float peak) {
  if (peak <= 0) return "-inf";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 20.0 * std::log10(static_cast<double>(peak)));
  return text;
}

} // namespace

std::optional<std::filesystem::path> HeadlessMicrophone::named_by_environment() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const char* file = std::getenv("SDL_DISKAUDIOFILEIN");
  if (driver && std::string_view(driver) == "disk" && file && *file) return std::filesystem::path(file);
  return std::nullopt;
}

HeadlessMicrophone::HeadlessMicrophone(Clock clock, TraceWriter& trace, std::optional<std::filesystem::path> file)
    : m_clock(std::move(clock)), m_trace(&trace), m_file(std::move(file)) {}

HeadlessMicrophone::~HeadlessMicrophone() {
  m_capture.stop();
  // Only a successful start is paired with a quit, while the hint is reset after a failed try as
  // well.
  if (m_driver.value_or(false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (m_driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void HeadlessMicrophone::hear(std::optional<std::filesystem::path> file) { m_file = std::move(file); }

bool HeadlessMicrophone::driver_started() const {
  if (!m_driver) {
    // The run's sound output is no device at all; only the microphone uses SDL's audio, and only
    // its disk driver, whatever the environment names.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    // The outcome is kept even when it is a failure, so the driver is tried, and the warning
    // logged, once per object.
    m_driver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!*m_driver) log_warning("microphone: SDL cannot start its disk audio driver: {}", SDL_GetError());
  }
  return *m_driver;
}

// The order matters: with no file named, the driver is never started from here.
bool HeadlessMicrophone::available() const { return m_file && driver_started() && m_capture.available(); }

std::string HeadlessMicrophone::unavailable_reason() const {
  if (m_file && !driver_started()) return microphone_text::k_no_sound_system;
  return microphone_text::k_none;
}

Result<void> HeadlessMicrophone::start(int sample_rate) {
  stop();
  if (!available()) return failure(unavailable_reason());
  // Read as fast as the simulated clock asks, rather than at the pace of real time.
  SDL_setenv("SDL_DISKAUDIOFILEIN", m_file->c_str(), 1);
  // Both variables must be set before the capture starts, because the disk driver reads them when
  // it opens the device.
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
  WB_TRY(m_capture.start(sample_rate));
  m_rate = sample_rate;
  m_started_at = m_clock();
  m_given = 0;
  m_peak = 0;
  m_kept.clear();
  m_trace->write("microphone.start", {std::to_string(sample_rate)});
  return {};
}

std::vector<float> HeadlessMicrophone::take_samples() {
  if (!m_capture.recording()) return {};
  // Counting from the start keeps rounding from adding up: at 16000 Hz with takes 1/60 s apart the
  // totals are 267, 533 and 800, so the takes give 267, 266 and 267.
  const auto due_total = static_cast<std::size_t>(std::llround(std::max(0.0, m_clock() - m_started_at) * m_rate));
  const std::size_t due = due_total > m_given ? due_total - m_given : 0;
  while (m_kept.size() < due) {
    if (!m_capture.wait_for(due - m_kept.size(), k_read_timeout)) {
      log_warning("microphone: the disk driver gave {} of {} samples in time", m_kept.size(), due);
      break;
    }
    std::vector<float> read = m_capture.take_samples();
    m_kept.insert(m_kept.end(), read.begin(), read.end());
  }
  const std::size_t count = std::min(due, m_kept.size());
  std::vector<float> out(m_kept.begin(), m_kept.begin() + static_cast<std::ptrdiff_t>(count));
  m_kept.erase(m_kept.begin(), m_kept.begin() + static_cast<std::ptrdiff_t>(count));
  // Only samples handed out are counted, so those missing after a timeout are still due at the
  // next take.
  m_given += count;
  for (float s : out) m_peak = std::max(m_peak, std::fabs(s));
  return out;
}

void HeadlessMicrophone::stop() {
  if (!m_capture.recording()) return;
  m_capture.stop();
  m_kept.clear();
  m_trace->write("microphone.stop", {std::to_string(m_given), dbfs_text(m_peak)});
}

} // namespace wb::host
