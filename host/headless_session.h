#pragma once

#include "engine/core/result.h"
#include "engine/runtime/engine.h"
#include "host/command_line.h"
#include "host/font_library.h"
#include "host/trace_writer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace wb {
class DataDirectoryLock;
class RecordingAudioBackend;
} // namespace wb

namespace wb::host {

class Script;
class SoftwareScreen;

// Everything a headless run needs around the engine, installed for as long as the session lives:
// no window and no sound device (SDL's dummy video driver, and no audio opened), a microphone only where the run names
// what it hears (HeadlessMicrophone), a recording audio backend, link,
// share, print and video services that only trace, a network whose answer the run chooses, a memory clipboard, the
// trace file, and a private data directory (a fresh temporary one, removed afterwards, unless one is named, so that a
// scripted run never touches a person's profiles). The caller builds the scene into engine(), then run()s.
class HeadlessSession {
public:
  struct Settings {
    std::filesystem::path content_dir;
    std::filesystem::path resource_dir;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> trace_file;
    int screen_width = CommandLine::k_default_width;
    int screen_height = CommandLine::k_default_height;
    // The seed of the generator every random draw comes from; none: seeded from the clock.
    std::optional<std::uint32_t> seed;
    FontLibrary::Faces fonts = FontLibrary::installed_faces();
    // The Android packages that count as installed; none by default.
    std::vector<std::string> installed_packages;
    // The network reports no connection; by default it reports a local network.
    bool offline = false;
    // The platform plays the desktop window's instead of a phone's (see CommandLine::desktop).
    bool desktop = false;
    // The languages to show the parents' texts in, most wanted first; none: English.
    std::vector<std::string> languages;
    // The app's classes and build list; the session fills in the folders and the screen size.
    EngineOptions engine;
  };

  explicit HeadlessSession(Settings settings);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // A failure, one line for each thing missing, when the trace file, the screen or the data
  // directory could not be made.
  Result<void> ready() const;
  // What ready() found missing, as it is written to the error stream: a "wordbloom: " line each.
  static std::string unready_text(const Error& error);

  Engine& engine() { return *m_engine; }
  RecordingAudioBackend& audio() { return *m_audio; }
  const std::filesystem::path& data_dir() const { return m_data_dir; }

  // Runs the script; the process exit code (0 done or quit, 1 failed, also when a line of the
  // trace could not be written).
  int run(const Script& script, std::string_view script_name, std::ostream& errors);
  // Ends the scene, whose last steps may still trace, and gives the exit code of the whole run:
  // code, or 1 (with the reason) when a trace line written since run() was lost. engine() is gone
  // afterwards.
  int end(int code, std::ostream& errors);

private:
  // heard: the file the microphone hears, as the environment named it before the run set its own drivers.
  void install_services(const Settings& s, const std::optional<std::filesystem::path>& heard);
  void make_data_dir(const std::optional<std::filesystem::path>& named);
  double trace_time() const;
  void end_scene();
  // code, or 1 with the reason written to errors the first time the trace is found incomplete.
  int checked_trace(int code, std::ostream& errors);

  std::filesystem::path m_data_dir;
  bool m_own_data_dir = false;
  // Held while the session lives; no engine is made on a folder another copy holds.
  std::unique_ptr<DataDirectoryLock> m_lock;
  std::string m_lock_failure;
  TraceWriter m_trace;
  std::optional<std::filesystem::path> m_trace_file;
  std::unique_ptr<FontLibrary> m_fonts;
  std::unique_ptr<SoftwareScreen> m_screen;
  RecordingAudioBackend* m_audio = nullptr;
  std::unique_ptr<Engine> m_engine;
  double m_end_time = 0.0;
  bool m_ending = false;
  bool m_trace_failure_told = false;
};

} // namespace wb::host
