/*
 * Plays a script against the app without a window, one command at a time, in frames of fixed
 * length. run() passes each command to execute(), which looks up objects by path, checks that a
 * person could do the same, queues the input and ticks the world so that it takes effect. The
 * first failed command ends the run with 1. The commands share two pieces of state: m_quit, which
 * stops both the script and the ticking, and m_pressed_at, which holds the point of a press until
 * its release.
 */
#include "host/headless_runner.h"

#include "engine/audio/voice_clip.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "host/finger_reach.h"
#include "host/headless_microphone.h"
#include "host/layout_check.h"
#include "host/object_path.h"
#include "host/software_screen.h"
#include "host/trace_writer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace wb::host {

namespace {

// The scripted finger; a mouse would be pointer 0 as well.
constexpr int k_pointer = 0;

using Kind = ScriptCommand::Kind;

Error failure(const ScriptCommand& c, std::string_view expected, std::string_view found) {
  return script_failure(c.line, c.source, expected, found);
}

// Rounds to the nearest frame: a time worth 1.5 frames gives 2, and one worth 0.25 gives 0, so a
// very short wait runs no frame at all.
int frames_for(double seconds) { return static_cast<int>(std::lround(seconds * HeadlessRunner::k_frame_rate)); }

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}

std::string quoted_text(std::string_view s) { return format("text \"{}\"", s); }

// Why an object is not active: itself or the nearest ancestor that is switched off.
std::string inactive_reason(const Object& o) {
  const Object* off = &o;
  for (const Object* a = &o; a; a = a->parent())
    if (!a->active_self()) off = a;
  if (off == &o) return format("inactive ('{}' is switched off)", o.path());
  return format("inactive (its parent '{}' is switched off)", off->path());
}

std::string component_names(const Object& o) {
  std::string out;
  for (size_t i = 0; i < o.component_count(); ++i) {
    if (!out.empty()) out += ", ";
    out += std::string(o.component(i)->class_name());
  }
  return out.empty() ? "none" : out;
}

} // namespace

int HeadlessRunner::run(const Script& script, std::string_view script_name) {
  // Recordings named by the script are looked up from this folder, so it must be set before any
  // command runs.
  m_script_dir = std::filesystem::path(script_name).parent_path();
  // One frame passes before the first command, so that no command meets a world that has not
  // ticked yet.
  frames(1);
  for (const ScriptCommand& c : script.commands()) {
    if (m_quit) break;
    if (Result<void> done = execute(c); !done) {
      *m_errors << script_failure_text(done.error(), script_name);
      return 1;
    }
  }
  // A quit during the script has already written this line where m_quit was set; writing it only
  // otherwise keeps it to one per run.
  if (!m_quit) m_trace->write("app.quit");
  return 0;
}

// A count of 0 does nothing, and neither does any call once m_quit is set, so callers need not
// check before ticking.
void HeadlessRunner::frames(int count) {
  for (int i = 0; i < count && !m_quit; ++i) {
    m_world->tick(1.0 / k_frame_rate);
    // Asked after each tick, so the frame in which the app asks to quit is the last one, even in
    // the middle of a long wait or drag.
    if (Platform::application().quit_requested()) {
      m_quit = true;
      m_trace->write("app.quit");
    }
  }
}

Result<void> HeadlessRunner::execute(const ScriptCommand& c) {
  switch (c.kind) {
  case Kind::Wait: frames(frames_for(c.seconds)); return {};
  case Kind::Tap:
  case Kind::Press:
  case Kind::Release:
  case Kind::Drag:
  case Kind::Wheel: return pointer_command(c);
  case Kind::Back:
    m_events->queue_back_key();
    frames(1);
    return {};
  case Kind::Type: return type_text(c);
  case Kind::Key: return edit_key(c);
  case Kind::Screenshot: return screenshot(c);
  case Kind::ExpectActive:
  case Kind::ExpectInactive:
  case Kind::ExpectText: return expect(c);
  case Kind::ExpectLayout: return expect_layout(c);
  case Kind::DropFile: return drop_file(c);
  case Kind::Microphone: return microphone(c);
  case Kind::Record: return record(c);
  case Kind::Quit:
    m_quit = true;
    m_trace->write("app.quit");
    return {};
  }
  return {};
}

// A path that cannot be parsed and one that matches nothing fail with different messages, so that
// a typing slip in the script can be told from a missing object.
Result<Object*> HeadlessRunner::lookup(const ScriptCommand& c) const {
  auto path = ObjectPath::parse(c.path);
  if (!path) return failure(c, "a valid PATH", format("\"{}\"", c.path));
  ObjectPath::Lookup found = path->resolve(*m_world);
  if (!found.object) return failure(c, format("an object at '{}'", c.path), found.failure);
  return found.object;
}

// The checks go from the plainest cause to the subtlest: the object exists, is active, has a
// rectangle, and can be reached at its centre. A script thus hears that its object is switched off
// rather than that something else is on top.
Result<HeadlessRunner::Target> HeadlessRunner::target_point(const ScriptCommand& c) const {
  WB_TRY_ASSIGN(Object * object, lookup(c));
  if (!object->active_in_hierarchy())
    return failure(c, format("an active object to {}", ScriptCommand::name_of(c.kind)), inactive_reason(*object));
  Rect r = screen_rect(*object);
  // Fails only when both sides are empty; a rectangle 200 wide and 0 high goes on to the reach
  // test.
  if (r.width <= 0.0f && r.height <= 0.0f)
    return failure(c, "an object on the screen", format("'{}' has no rectangle on the screen", object->path()));
  const Vec2 at = screen_center(*object);
  if (auto missed = unreachable_at(*m_world, *object, at))
    return failure(c, format("'{}' within reach of a finger", object->path()), *missed);
  return Target{object, at};
}

// Writes both the object the script named and the one the hit test finds, since they may differ: a
// touch on a label can hit the button around it. It must run before the touch is queued, as the
// app's response could change what lies at the point.
void HeadlessRunner::trace_touch(std::string_view what, const Object& target, Vec2 point) {
  Object* hit = ui_hit_test(*m_world, point);
  m_trace->write(what, {target.path(), number(point.x), number(point.y), hit ? hit->path() : std::string()});
}

Result<void> HeadlessRunner::pointer_command(const ScriptCommand& c) {
  // Release comes before the target checks because it names no target: the finger goes up where it
  // went down, even if the pressed object has since moved or gone.
  if (c.kind == Kind::Release) {
    if (!m_pressed_at) return failure(c, "a pointer held down by press", "no pointer is down");
    m_events->queue_pointer_up(k_pointer, *m_pressed_at);
    m_pressed_at.reset();
    frames(1);
    return {};
  }
  // There is one finger, so while it is held down every other pointer command is refused, the
  // wheel included.
  if (m_pressed_at) return failure(c, "the pointer up", format("it is still held down by press (release it first)"));
  WB_TRY_ASSIGN(Target target, target_point(c));
  const Vec2 at = target.point;
  // Checked before anything is queued, so a refused drag leaves no finger down. The end is enough
  // to test: the start is on the screen already, and a straight line between two points of a
  // rectangle stays inside it.
  if (c.kind == Kind::Drag)
    if (auto outside = off_screen(*m_world, at + Vec2{c.dx, c.dy}))
      return failure(c, "a drag that ends on the screen", *outside);
  if (c.kind == Kind::Wheel) {
    Object* hit = ui_hit_test(*m_world, at);
    m_trace->write("input.wheel", {target.object->path(), number(at.x), number(at.y), hit ? hit->path() : std::string(),
                                   number(c.dy)});
    // The wheel presses nothing: dy is passed on as the vertical scroll amount, and m_pressed_at
    // is left alone.
    m_events->queue_wheel(at, {0.0f, c.dy});
    frames(1);
    return {};
  }
  trace_touch(format("input.{}", ScriptCommand::name_of(c.kind)), *target.object, at);
  m_events->queue_pointer_down(k_pointer, at);
  // This frame parts the press from the release, so even a tap is held for a frame instead of
  // going down and up at once.
  frames(1);
  if (c.kind == Kind::Press) {
    // Remembered for the release command, which needs the same point; until then the finger stays
    // down across waits and checks.
    m_pressed_at = at;
    return {};
  }
  Vec2 end = at;
  if (c.kind == Kind::Drag) {
    // At least one step, so a drag lasting 0 seconds still moves the finger to its end before
    // lifting it.
    int steps = std::max(1, frames_for(c.seconds));
    for (int i = 1; i <= steps; ++i) {
      // Counting from 1 makes the last t exactly 1: a dx of 100 in 4 steps moves to 25, 50, 75 and
      // 100.
      float t = static_cast<float>(i) / static_cast<float>(steps);
      end = at + Vec2{c.dx, c.dy} * t;
      m_events->queue_pointer_move(k_pointer, end);
      frames(1);
    }
  }
  // For a tap, end is still the point pressed; for a drag it is the last point moved to.
  m_events->queue_pointer_up(k_pointer, end);
  frames(1);
  return {};
}

// Typed text goes to the focused input field; without one the command fails.
Result<void> HeadlessRunner::to_focused_field(const ScriptCommand& c, std::string_view what) {
  Object* selected = m_events->selected();
  auto* field = selected ? selected->get_component<InputField>() : nullptr;
  // Being selected is not enough: the object needs an InputField, and that field must have the
  // focus.
  if (!field || !field->is_focused())
    return failure(c, format("a focused input field {} (tap one first)", what),
                   selected ? format("'{}' is selected, which is no focused input field", selected->path())
                            : std::string("nothing is selected"));
  return {};
}

Result<void> HeadlessRunner::type_text(const ScriptCommand& c) {
  WB_TRY(to_focused_field(c, "to type into"));
  m_events->queue_text(c.text);
  frames(1);
  return {};
}

// A key of the keyboard: the focused input field takes it (a digit as text); with none focused it
// goes to the screen, as on a desktop (the parents' gate takes digits and Backspace).
Result<void> HeadlessRunner::edit_key(const ScriptCommand& c) {
  // Editing keys are queued whether or not a field has the focus; only digits are routed by it.
  if (std::optional<EditKey> key = edit_key_named(c.text)) m_events->queue_key(*key);
  if (std::optional<char> digit = digit_key_named(c.text)) {
    // Used as a plain test here: the error it makes when no field is focused is dropped, and the
    // digit goes out as a character key instead.
    if (to_focused_field(c, ""))
      m_events->queue_text(std::string(1, *digit));
    else
      m_events->queue_character_key(static_cast<char32_t>(*digit));
  }
  frames(1);
  return {};
}

Result<void> HeadlessRunner::screenshot(const ScriptCommand& c) {
  // The list is built from the world as it stands and no frame is run, so taking a picture does
  // not move the script's time on.
  DrawList list;
  list.update(*m_world);
  m_screen->draw(list.commands(), list.particles());
  if (Result<void> saved = m_screen->save_png(c.text); !saved)
    return failure(c, "a screenshot written", saved.error().message);
  m_trace->write("screenshot", {c.text});
  return {};
}

// A person can drop only a file that is there; the app hears of it as the window would tell it,
// with the file's whole path, and the drop takes a frame.
Result<void> HeadlessRunner::drop_file(const ScriptCommand& c) {
  std::error_code ec;
  // A relative name is taken from the working directory, unlike a microphone file, which is taken
  // from the script's folder.
  const std::filesystem::path file = std::filesystem::absolute(c.text, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec))
    return failure(c, "a file to drop on the window", format("no file at '{}'", c.text));
  m_trace->write("input.drop", {file.string()});
  Platform::file_dropped().raise(file);
  frames(1);
  return {};
}

// The screen under the path is checked as a person would see it (host/layout_check.h); every
// fault is one line of what was found.
Result<void> HeadlessRunner::expect_layout(const ScriptCommand& c) {
  WB_TRY_ASSIGN(Object * o, lookup(c));
  LayoutRules rules;
  rules.ppi = c.ppi;
  rules.child_screen = c.text == "child";
  // Text sizes are checked only when the script gives a positive ppi.
  rules.text_sizes = c.ppi > 0.0f;
  const std::vector<std::string> faults = check_layout(*m_world, *m_screen, *o, rules);
  // The check drew over parts of the screen: the next screenshot draws all of it again.
  m_screen->renderer().invalidate();
  if (faults.empty()) return {};
  std::string found;
  for (const std::string& fault : faults) found += (found.empty() ? "" : "\n            ") + fault;
  return failure(c, format("'{}' laid out to fit", o->path()), found);
}

Result<void> HeadlessRunner::expect(const ScriptCommand& c) {
  // The object must exist for every expectation: a path that finds nothing fails, even when the
  // script expects it to be inactive.
  WB_TRY_ASSIGN(Object * o, lookup(c));
  switch (c.kind) {
  case Kind::ExpectActive:
    if (!o->active_in_hierarchy()) return failure(c, format("'{}' active", o->path()), inactive_reason(*o));
    return {};
  case Kind::ExpectInactive:
    if (o->active_in_hierarchy()) return failure(c, format("'{}' inactive", o->path()), "active");
    return {};
  default: break;
  }
  std::string actual;
  // The input field is asked first, so on an object with both components the field's own text is
  // the one compared.
  if (auto* field = o->get_component<InputField>())
    actual = field->text();
  else if (auto* text = o->get_component<Text>())
    actual = text->text();
  else
    return failure(c, format("a Text on '{}'", o->path()),
                   format("no Text or InputField (its components: {})", component_names(*o)));
  // The match is exact, with case, spaces and line breaks counting.
  if (actual != c.text) return failure(c, quoted_text(c.text), quoted_text(actual));
  return {};
}

} // namespace wb::host

namespace wb::host {

Result<void> HeadlessRunner::microphone(const ScriptCommand& c) {
  auto* heard = dynamic_cast<HeadlessMicrophone*>(&Platform::audio_capture());
  if (!heard) return failure(c, "a headless run's microphone", "another microphone");
  // The word is reserved: a recording that is really called none has to be written as ./none.
  if (c.text == "none") {
    heard->hear(std::nullopt);
    return {};
  }
  // Joining leaves an absolute name as it is; only a relative one is taken from the script's
  // folder.
  const std::filesystem::path file = m_script_dir / c.text;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return failure(c, "FILE, a raw recording to hear (32-bit float samples, mono, 16 kHz)",
                   format("no such file '{}'", file.string()));
  heard->hear(file);
  return {};
}

// A missing microphone, a failed start and a refused clip are traced and count as success, so a
// script can go on to check how the app behaves after them.
Result<void> HeadlessRunner::record(const ScriptCommand& c) {
  AudioCapture& capture = Platform::audio_capture();
  if (!capture.available()) {
    m_trace->write("microphone.unavailable", {capture.unavailable_reason()});
    return {};
  }
  if (Result<void> started = capture.start(VoiceClipMaker::k_rate); !started) {
    m_trace->write("microphone.unavailable", {started.error().message});
    return {};
  }
  std::vector<float> take;
  for (int i = 0; i < frames_for(c.seconds) && !m_quit; ++i) {
    frames(1);
    // Taken after every frame, so the samples follow the simulated time just ticked; a quit ends
    // the recording early with what it has so far.
    std::vector<float> more = capture.take_samples();
    take.insert(take.end(), more.begin(), more.end());
  }
  // Must come after the last take, since the headless microphone throws away what it still holds
  // when it stops.
  capture.stop();
  Result<VoiceClip> clip = VoiceClipMaker::from_samples(take, VoiceClipMaker::k_rate);
  if (!clip) {
    m_trace->write("voice.refused", {clip.error().message});
    return {};
  }
  char seconds[16], loudness[16];
  std::snprintf(seconds, sizeof seconds, "%.2f", clip.value().seconds);
  std::snprintf(loudness, sizeof loudness, "%.1f", clip.value().loudness_lufs);
  m_trace->write("voice.made", {seconds, loudness});
  return {};
}

} // namespace wb::host
