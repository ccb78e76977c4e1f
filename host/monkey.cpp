#include "host/monkey.h"

#include "composition/app_probe.h"

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_notices.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "host/finger_reach.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace wb::host {

namespace {

// The monkey's finger; the runner's scripts use the same one.
constexpr int k_pointer = 0;
// How long the app may take from its start to its home screen.
constexpr double k_start_limit = 10.0;
constexpr std::string_view k_home_screen = "MainScreen";

// Names a person might type, names the forms must refuse, and text that is no name at all.
constexpr std::array<std::string_view, 16> k_texts = {"Mia",
                                                      "Child 1",
                                                      "child 1",
                                                      "UserData",
                                                      "Leo Max",
                                                      "../x",
                                                      "a/b",
                                                      "   ",
                                                      "Zo\xC3\xAB",
                                                      "\xF0\x9F\x8C\xBC",
                                                      "123456789012345678901234",
                                                      "\t",
                                                      "%s%n",
                                                      "Ana\nBel",
                                                      "CON",
                                                      "Mia "};

// Depth first, without testing the root itself. An inactive object is passed over with everything
// below it, so a hidden object of the same name is not found.
Object* descendant_named(Object& root, const std::string& name) {
  for (size_t i = 0; i < root.child_count(); ++i) {
    Object* c = root.child(i);
    if (!c->active_in_hierarchy()) continue;
    if (c->name() == name) return c;
    if (Object* found = descendant_named(*c, name)) return found;
  }
  return nullptr;
}

} // namespace

Monkey::Monkey(std::uint32_t seed, std::int64_t budget) : m_seed(seed), m_budget(budget), m_rng(seed) {}

std::string Monkey::failure_text(const Error& error) const {
  return format("monkey: seed {}, event {}: {}", m_seed, m_figures.events, error.message);
}

// Both ends are included, which is why callers picking an index pass the size less one.
int Monkey::range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
bool Monkey::chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p; }

Vec2 Monkey::random_point() {
  return {static_cast<float>(range(0, static_cast<int>(m_screen.x) - 1)),
          static_cast<float>(range(0, static_cast<int>(m_screen.y) - 1))};
}

Result<void> Monkey::play(World& world, EventSystem& events, const AppProbe& checks, Vec2 screen) {
  m_world = &world;
  m_events = &events;
  m_screen = screen;
  m_held.reset();
  m_locked_since = -1.0;
  m_quit = false;
  ++m_figures.starts;
  WB_TRY(wait_for_home());
  ++m_figures.checks;
  WB_TRY(checks.all(world));
  while (!spent() && !m_quit) {
    // Counted first, so that a failure names the event during or after which it was found.
    ++m_figures.events;
    WB_TRY(event());
    if (!m_quit) m_figures.screens.insert(AppProbe::top_screen(world));
    if (m_figures.events % k_batch == 0 || spent()) {
      ++m_figures.checks;
      WB_TRY(m_quit ? checks.documents_readable() : checks.all(world));
    }
  }
  if (m_held && !m_quit) {
    m_events->queue_pointer_up(k_pointer, *m_held);
    WB_TRY(frames(1));
  }
  return {};
}

Result<void> Monkey::wait_for_home() {
  const int limit = static_cast<int>(k_start_limit * k_frame_rate);
  for (int i = 0; i < limit && !m_quit; ++i) {
    WB_TRY(frames(1));
    if (AppProbe::top_screen(*m_world) == k_home_screen) return {};
  }
  return failure(format("the app showed no home screen within {} s of its start", k_start_limit));
}

Result<void> Monkey::frames(int count) {
  for (int i = 0; i < count && !m_quit; ++i) {
    m_world->tick(1.0 / k_frame_rate);
    ++m_figures.frames;
    if (Platform::application().quit_requested()) m_quit = true;
    const double now = m_world->clock().realtime_since_startup();
    if (AppProbe::input_allowed()) {
      m_locked_since = -1.0;
    } else if (m_locked_since < 0.0) {
      m_locked_since = now;
    } else if (now - m_locked_since > k_longest_lock + 1e-6) {
      return failure(format("input has been locked for more than {} s (since {} s of the run, now {} s), on '{}'",
                            k_longest_lock, m_locked_since, now, AppProbe::top_screen(*m_world)));
    }
  }
  return {};
}

Result<void> Monkey::event() {
  if (m_held) return held_pointer();
  if (auto answered = answer_gate()) return *answered;
  // A focused field is where a person types: names are then typed more often than elsewhere.
  if (focused_field() && chance(0.3)) return typing();
  // Most of a scrolling page lies out of sight: a person scrolls it before tapping what is there.
  if (chance(0.15))
    if (auto scrolled = scroll()) return *scrolled;
  const int roll = range(0, 99);
  if (roll < 38) return tap(control_point());
  if (roll < 48) return tap(random_point());
  if (roll < 56)
    return drag(chance(0.5) ? control_point() : random_point(),
                {static_cast<float>(range(-600, 600)), static_cast<float>(range(-400, 400))}, range(1, 12));
  if (roll < 61) {
    m_held = control_point();
    m_events->queue_pointer_down(k_pointer, *m_held);
    return frames(range(1, 10));
  }
  if (roll < 68) return back();
  if (roll < 80) return typing();
  return pause();
}

// A frame runs between press and lift, so the app sees them in separate frames.
Result<void> Monkey::tap(Vec2 at) {
  m_events->queue_pointer_down(k_pointer, at);
  WB_TRY(frames(1));
  m_events->queue_pointer_up(k_pointer, at);
  return frames(range(1, 4));
}

// A finger goes no farther than the screen's edge.
Vec2 Monkey::on_screen(Vec2 p) const {
  return {std::clamp(p.x, 0.0f, m_screen.x - 1.0f), std::clamp(p.y, 0.0f, m_screen.y - 1.0f)};
}

Result<void> Monkey::drag(Vec2 from, Vec2 by, int steps) {
  m_events->queue_pointer_down(k_pointer, from);
  WB_TRY(frames(1));
  Vec2 at = from;
  for (int i = 1; i <= steps; ++i) {
    at = on_screen(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    m_events->queue_pointer_move(k_pointer, at);
    WB_TRY(frames(1));
  }
  m_events->queue_pointer_up(k_pointer, at);
  return frames(range(1, 4));
}

std::optional<Result<void>> Monkey::scroll() {
  std::vector<Object*> views;
  for (ScrollView* view : m_world->find_objects_of_type<ScrollView>())
    if (view->is_active_and_enabled() && view->max_scroll() > 0.0f) views.push_back(&view->object());
  if (views.empty()) return std::nullopt;
  Object& view = *views[static_cast<size_t>(range(0, static_cast<int>(views.size()) - 1))];
  const Vec2 at = screen_center(view);
  if (unreachable_at(*m_world, view, at)) return std::nullopt;
  // Towards a place anywhere in the content, as far as one swipe goes: from the top of a long page
  // most swipes go down, rather than half of them pushing against its top.
  const auto* scroller = view.get_component<ScrollView>();
  const auto* window = view.get_component<RectTransform>();
  const float pixels_per_unit =
      window && window->rect().height > 0.0f ? screen_rect(view).height / window->rect().height : 1.0f;
  const float target = scroller->max_scroll() * static_cast<float>(range(0, 100)) / 100.0f;
  const float by = std::clamp((scroller->scrolled() - target) * pixels_per_unit, -500.0f, 500.0f);
  return drag(at, {static_cast<float>(range(-20, 20)), by}, range(4, 12));
}

// A finger held down moves a little, waits, or lifts, possibly somewhere else than it went down.
Result<void> Monkey::held_pointer() {
  const int roll = range(0, 9);
  if (roll < 4) {
    *m_held = on_screen(*m_held + Vec2{static_cast<float>(range(-80, 80)), static_cast<float>(range(-80, 80))});
    m_events->queue_pointer_move(k_pointer, *m_held);
    return frames(range(1, 10));
  }
  if (roll < 5) return frames(range(10, 60));
  m_events->queue_pointer_up(k_pointer, *m_held);
  m_held.reset();
  return frames(range(1, 4));
}

// A back on the home screen quits the app, which ends this start; the monkey asks for it now and
// then, so that the app is also started again on what it saved.
Result<void> Monkey::back() {
  // On the home screen 92 of 100 backs become a tap instead; otherwise most starts would be over
  // after a few events.
  if (on_home_screen() && !chance(0.08)) return tap(control_point());
  m_events->queue_back_key();
  return frames(range(1, 4));
}

// Being selected is not enough: the field must also have the focus and be active, or the result is
// null.
InputField* Monkey::focused_field() const {
  Object* selected = m_events->selected();
  auto* field = selected ? selected->get_component<InputField>() : nullptr;
  return field && field->is_focused() && field->is_active_and_enabled() ? field : nullptr;
}

Result<void> Monkey::typing() {
  if (!focused_field()) {
    std::vector<InputField*> fields = m_world->find_objects_of_type<InputField>();
    if (fields.empty()) return tap(control_point());
    const Object& field = fields[static_cast<size_t>(range(0, static_cast<int>(fields.size()) - 1))]->object();
    const Vec2 at = screen_center(field);
    return tap(unreachable_at(*m_world, field, at) ? control_point() : at);
  }
  if (chance(0.3)) {
    m_events->queue_key(static_cast<EditKey>(range(0, static_cast<int>(EditKey::Submit))));
  } else {
    m_events->queue_text(random_text());
  }
  return frames(range(1, 6));
}

// Mostly short pauses; now and then one long enough for a card to be spoken or a play to end.
Result<void> Monkey::pause() {
  if (chance(0.06)) return frames(range(60, 300));
  return frames(range(1, 12));
}

std::string Monkey::random_text() {
  // Half the texts come from the fixed list; the others are 1 to 24 random characters, with spaces
  // making up 3 of the 65 to choose from.
  if (chance(0.5)) return std::string(k_texts[static_cast<size_t>(range(0, static_cast<int>(k_texts.size()) - 1))]);
  static constexpr std::string_view k_letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789   ";
  std::string text(static_cast<size_t>(range(1, 24)), ' ');
  for (char& ch : text) ch = k_letters[static_cast<size_t>(range(0, static_cast<int>(k_letters.size()) - 1))];
  return text;
}

Vec2 Monkey::control_point() {
  std::vector<Object*> controls;
  for (Selectable* s : m_world->find_objects_of_type<Selectable>())
    if (s->interactable() && s->is_active_and_enabled()) controls.push_back(&s->object());
  for (PointerNotices* n : m_world->find_objects_of_type<PointerNotices>()) controls.push_back(&n->object());
  // A few tries at a control that is not covered; behind a popup most of them are.
  for (int attempt = 0; attempt < 8 && !controls.empty(); ++attempt) {
    Object& control = *controls[static_cast<size_t>(range(0, static_cast<int>(controls.size()) - 1))];
    const Vec2 at = screen_center(control);
    if (!unreachable_at(*m_world, control, at)) return at;
  }
  return random_point();
}

bool Monkey::on_home_screen() const { return AppProbe::top_screen(*m_world) == k_home_screen; }

std::optional<Result<void>> Monkey::answer_gate() {
  std::optional<AppProbe::Gate> gate = AppProbe::open_gate(*m_world);
  if (!gate || !chance(0.3)) return std::nullopt;
  // While the gate makes a mashing child wait, a parent waits it out before answering; a child
  // taps on.
  if (gate->seconds_paused > 0.0) {
    if (chance(0.5)) return std::nullopt;
    return frames(static_cast<int>(gate->seconds_paused * k_frame_rate) + 2);
  }
  if (!gate->complete) return std::nullopt;
  std::vector<Vec2> taps;
  for (int d : gate->digits) {
    Object* key = descendant_named(*gate->screen, "Key_" + std::to_string(d));
    if (!key) return Result<void>(failure(format("the gate has no key {}", d)));
    // A parent answers only on keys a finger reaches.
    const Vec2 at = screen_center(*key);
    if (unreachable_at(*m_world, *key, at)) return std::nullopt;
    taps.push_back(at);
  }
  ++m_figures.gate_answers;
  for (Vec2 at : taps)
    if (Result<void> tapped = tap(at); !tapped) return tapped;
  // The gate compares the digits a moment after the last one; the monkey looks a little later.
  const int compare_frames = static_cast<int>(AppProbe::gate_compare_delay() * k_frame_rate);
  return frames(range(compare_frames + 1, compare_frames + 16));
}

} // namespace wb::host
