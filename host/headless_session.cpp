/*
 * Builds a run without window or sound around an engine, and takes it down in a fixed order.
 * Construction goes from SDL through the data folder, trace writer, platform services, fonts and
 * screen to the engine, which comes last and may be left out. Problems on the way are stored, not
 * thrown, so a caller asks ready() before it touches engine(). run() then plays a script, and
 * end() destroys the engine while the trace can still be written; both pass their exit code
 * through checked_trace().
 */
#include "host/headless_session.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/translation.h"
#include "engine/platform/data_directory_lock.h"
#include "engine/platform/desktop_application.h"
#include "engine/platform/desktop_directories.h"
#include "engine/platform/memory_clipboard.h"
#include "engine/platform/platform.h"
#include "engine/platform/saved_documents.h"
#include "host/app_start.h"
#include "host/fixed_network.h"
#include "host/headless_microphone.h"
#include "host/headless_runner.h"
#include "host/headless_video_player.h"
#include "host/measured_recording_backend.h"
#include "host/software_screen.h"
#include "host/system_printer.h"
#include "host/traced_android_bridge.h"
#include "host/traced_link_opener.h"
#include "host/traced_printer.h"
#include "host/traced_saved_documents.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>

namespace wb::host {

namespace {

// Two decimals keep the trace short: 0.333 is written as "0.33".
std::string volume_text(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

void trace_audio(TraceWriter& trace, const AudioRecord& r) {
  switch (r.kind) {
  case AudioRecordKind::Play: trace.write("audio.play", {r.source, r.clip}); break;
  case AudioRecordKind::OneShot: trace.write("audio.oneshot", {r.source, r.clip}); break;
  case AudioRecordKind::Stop: trace.write("audio.stop", {r.source}); break;
  case AudioRecordKind::Volume: trace.write("audio.volume", {r.source, volume_text(r.volume)}); break;
  }
}

} // namespace

// The trace path is kept beside the writer so that ready() can tell a trace that was never asked
// for from one that did not open.
HeadlessSession::HeadlessSession(Settings s) : m_trace_file(s.trace_file) {
  const std::optional<std::filesystem::path> heard = HeadlessMicrophone::named_by_environment();
  // Nothing of a headless run may need a display or make a sound, whatever the environment says
  // (the microphone, read before, may be SDL's disk driver: HeadlessMicrophone).
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Zero flags start neither video nor audio; the drivers named above count only if something
  // opens one later.
  SDL_Init(0);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  make_data_dir(s.data_dir);
  if (!m_data_dir.empty()) {
    Result<std::unique_ptr<DataDirectoryLock>> lock = lock_data_directory(m_data_dir);
    if (lock)
      m_lock = lock.take();
    else
      m_lock_failure = lock.error().message;
  }
  // The clock captures this, so the writer is tied to this one session object, which cannot be
  // copied. Without a trace file the default writer stays in place and the services still get it.
  if (s.trace_file) m_trace = TraceWriter(*s.trace_file, [this] { return trace_time(); });
  install_services(s, heard);
  m_fonts = std::make_unique<FontLibrary>(s.fonts);
  m_screen = SoftwareScreen::create(s.screen_width, s.screen_height, *m_fonts);
  EngineOptions options = std::move(s.engine);
  // A resource folder already set in the engine options wins over the session's; the data folder
  // and the screen size are overwritten regardless.
  if (options.resource_dir.empty()) options.resource_dir = s.resource_dir;
  options.data_dir = m_data_dir;
  options.screen_size = {static_cast<float>(s.screen_width), static_cast<float>(s.screen_height)};
  // The engine reads and at its end writes the preferences: not in a folder another copy holds.
  if (m_lock_failure.empty()) m_engine = std::make_unique<Engine>(std::move(options));
}

// Order matters here: the scene ends while its services still exist, then the hooks that capture
// this are removed, and the screen goes before the fonts it was built on, both ahead of the SDL
// libraries.
HeadlessSession::~HeadlessSession() {
  end_scene();
  Trace::set_sink(nullptr);
  // Freeing the decoded sounds after the scene is gone is no event of the app: not traced.
  m_audio->set_listener(nullptr);
  AudioService::set_backend(nullptr);
  Platform::reset();
  Translation::set_catalogue(nullptr);
  m_screen.reset();
  m_fonts.reset();
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  // Only a folder made by mkdtemp is deleted, never a named one. m_lock is a member, so it is
  // still held during the deletion. The error_code overload keeps a failed deletion from throwing
  // out of the destructor.
  if (m_own_data_dir) {
    std::error_code ec;
    std::filesystem::remove_all(m_data_dir, ec);
  }
}

void HeadlessSession::end_scene() {
  // The scene ends first: its last steps may still save, trace or sound, at the final time.
  if (m_ending) return;
  // Read the time before the flag is set and the engine goes: from then on trace_time() answers
  // with this value. If the clock stands at 12.5, lines traced during the engine's destruction
  // carry 12.5 too.
  m_end_time = trace_time();
  m_ending = true;
  m_engine.reset();
}

int HeadlessSession::end(int code, std::ostream& errors) {
  end_scene();
  return checked_trace(code, errors);
}

// The failure is reported once; later calls hand code back unchanged. So the result of run() must
// be passed on to end(): a 1 given for a lost line stays 1, with no second message.
int HeadlessSession::checked_trace(int code, std::ostream& errors) {
  if (m_trace.failure().empty() || m_trace_failure_told) return code;
  m_trace_failure_told = true;
  errors << "wordbloom: " << m_trace.failure() << "\n";
  return 1;
}

// Gives 0.0 until the engine exists, since m_end_time starts there; lines traced while the
// services or the engine are being built get that time.
double HeadlessSession::trace_time() const {
  return m_engine && !m_ending ? m_engine->world().clock().realtime_since_startup() : m_end_time;
}

void HeadlessSession::make_data_dir(const std::optional<std::filesystem::path>& named) {
  if (named) {
    m_data_dir = *named;
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "wordbloom-headless-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, hence the modifiable string. On failure
  // m_data_dir stays empty, which the constructor and ready() take as the sign that there is no
  // folder.
  if (char* made = ::mkdtemp(pattern.data())) {
    m_data_dir = made;
    m_own_data_dir = true;
  } else {
    log_error("headless: cannot make a temporary data directory from '{}'", pattern);
  }
}

void HeadlessSession::install_services(const Settings& s, const std::optional<std::filesystem::path>& heard) {
  Platform::set_application(std::make_unique<DesktopApplication>());
  Platform::set_directories(
      std::make_unique<DesktopDirectories>(DesktopDirectories::Settings{m_data_dir, s.content_dir}));
  Platform::set_link_opener(std::make_unique<TracedLinkOpener>(m_trace, !s.desktop));
  Platform::set_android_bridge(std::make_unique<TracedAndroidBridge>(
      m_trace, s.installed_packages,
      s.desktop ? TracedAndroidBridge::Shares::ToClipboard : TracedAndroidBridge::Shares::ToOtherApps));
  Platform::set_network(
      std::make_unique<FixedNetwork>(s.offline ? NetworkReachability::Unreachable : NetworkReachability::LocalNetwork));
  Platform::set_video_player(std::make_unique<HeadlessVideoPlayer>(m_trace));
  Platform::set_clipboard(std::make_unique<MemoryClipboard>());
  // A headless run prints only to a print server the environment names (a test's own): a scripted
  // or random run must never reach the desk's printer. What it saves stays with its data.
  const char* print_server = std::getenv("CUPS_SERVER");
  // An empty CUPS_SERVER counts the same as an unset one.
  std::unique_ptr<Printer> printer =
      print_server && *print_server ? make_system_printer() : std::make_unique<NoPrinter>();
  Platform::set_printer(std::make_unique<TracedPrinter>(m_trace, std::move(printer)));
  Platform::set_saved_documents(std::make_unique<TracedSavedDocuments>(
      m_trace, std::make_unique<FolderSavedDocuments>(m_data_dir / "Documents")));
  // Set before the engine is built, so draws made during its start already come from the seeded
  // generator.
  if (s.seed) Platform::set_random(std::make_unique<Random>(*s.seed));
  use_language(s.resource_dir, s.languages);
  // The engine does not exist yet, so the clock is looked up at the time of the call. Unlike
  // trace_time(), it falls back to 0.0 once the engine is gone.
  Platform::set_audio_capture(std::make_unique<HeadlessMicrophone>(
      [this] { return m_engine ? m_engine->world().clock().realtime_since_startup() : 0.0; }, m_trace, heard));
  // Clip lengths come from the clips' own headers: no sound device is opened, so nothing waits at
  // the end of a run for an audio thread to stop.
  auto audio = std::make_unique<MeasuredRecordingBackend>();
  // Taken before the backend is moved away: the move hands over ownership, while the recorder
  // stays at the same address.
  m_audio = &audio->recorder();
  m_audio->set_listener([this](const AudioRecord& r) { trace_audio(m_trace, r); });
  AudioService::set_backend(std::move(audio));
  Trace::set_sink([this](std::string_view event, const std::vector<std::string>& args) { m_trace.write(event, args); });
}

// Collects every problem instead of stopping at the first, with line breaks only between them, as
// unready_text() expects.
Result<void> HeadlessSession::ready() const {
  std::string missing;
  auto add = [&](const std::string& line) { missing += (missing.empty() ? "" : "\n") + line; };
  if (m_trace_file && !m_trace.is_open()) add(format("cannot write the trace file '{}'", m_trace_file->string()));
  if (!m_screen) add(format("cannot make the software screen: {}", SDL_GetError()));
  if (m_data_dir.empty()) add("no data directory");
  if (!m_lock_failure.empty()) add(m_lock_failure);
  if (!missing.empty()) return failure(std::move(missing));
  return {};
}

// Each pass cuts one line off the message, and the pass that finds no further break returns.
// "a\nb" becomes "wordbloom: a\nwordbloom: b\n".
std::string HeadlessSession::unready_text(const Error& error) {
  std::string text;
  size_t from = 0;
  for (;;) {
    size_t end = error.message.find('\n', from);
    text +=
        "wordbloom: " + error.message.substr(from, end == std::string::npos ? std::string::npos : end - from) + "\n";
    if (end == std::string::npos) return text;
    from = end + 1;
  }
}

// Checks ready() again, because the lines below dereference the engine and the screen, either of
// which may be null. The scene outlives this call; end() or the destructor finishes it.
int HeadlessSession::run(const Script& script, std::string_view script_name, std::ostream& errors) {
  if (Result<void> r = ready(); !r) {
    errors << unready_text(r.error());
    return 1;
  }
  HeadlessRunner runner(m_engine->world(), m_engine->input(), *m_screen, m_trace, errors);
  return checked_trace(runner.run(script, script_name), errors);
}

} // namespace wb::host
