#pragma once

#include "engine/core/math.h"
#include "engine/time/frame_rate.h"
#include "host/script.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace wb {
class EventSystem;
class Object;
class World;
} // namespace wb

namespace wb::host {

class SoftwareScreen;
class TraceWriter;

// Runs a script against a world as a person would use the app, on a simulated clock of
// k_frame_rate frames a second. The world holds the scene and an event system; taps and drags go
// through the event system at the named object's on-screen centre, hit-tested like a finger, so a
// covered control is not reached. One frame runs before the first command, as a window shows the
// first frame before anyone can touch it. The run ends after the last command, at quit, when the
// app asks to quit, or at the first failure, which is written to the error stream.
class HeadlessRunner {
public:
  static constexpr int k_frame_rate = wb::k_frame_rate;

  HeadlessRunner(World& world, EventSystem& events, SoftwareScreen& screen, TraceWriter& trace, std::ostream& errors)
      : m_world(&world), m_events(&events), m_screen(&screen), m_trace(&trace), m_errors(&errors) {}

  // 0 when the script ran to its end or the app quit; 1 after a failure.
  int run(const Script& script, std::string_view script_name);

private:
  // An object a pointer can reach, and the on-screen point where a finger touches it.
  struct Target {
    Object* object = nullptr;
    Vec2 point;
  };

  Result<void> execute(const ScriptCommand& c);
  Result<void> pointer_command(const ScriptCommand& c);
  Result<void> expect(const ScriptCommand& c);
  Result<void> to_focused_field(const ScriptCommand& c, std::string_view what);
  Result<void> type_text(const ScriptCommand& c);
  Result<void> edit_key(const ScriptCommand& c);
  Result<void> screenshot(const ScriptCommand& c);
  Result<void> drop_file(const ScriptCommand& c);
  Result<void> expect_layout(const ScriptCommand& c);
  Result<void> microphone(const ScriptCommand& c);
  Result<void> record(const ScriptCommand& c);
  // The object a command names; a failure when there is none.
  Result<Object*> lookup(const ScriptCommand& c) const;
  // The object a command names and its centre, when a pointer can reach it.
  Result<Target> target_point(const ScriptCommand& c) const;
  void frames(int count);
  void trace_touch(std::string_view what, const Object& target, Vec2 point);

  World* m_world;
  EventSystem* m_events;
  SoftwareScreen* m_screen;
  TraceWriter* m_trace;
  std::ostream* m_errors;
  std::optional<Vec2> m_pressed_at;
  bool m_quit = false;
  // The folder of the script, which the files it reads are relative to.
  std::filesystem::path m_script_dir;
};

} // namespace wb::host
