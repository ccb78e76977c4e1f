/*
 * Queues the input a host reports and replays it in order once per frame against the objects under
 * the pointer or the one selected. process() brings the layout up to date before dispatching,
 * since the hit tests depend on it. A press creates an entry in m_pointers under its pointer id,
 * moves update it, and the lift removes it. Text and editing keys ignore the pointers and follow
 * m_selected instead. A list shared by all event systems maps each world to its system.
 */
#include "engine/ui/event_system.h"

#include "engine/core/frame_step.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_query.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wb {

namespace {
// Every live event system with its world; the newest of a world answers of().
std::vector<std::pair<const World*, EventSystem*>>& registry() {
  static std::vector<std::pair<const World*, EventSystem*>> systems;
  return systems;
}

Ref<Object> ref_of(Object* o) { return o ? o->ref() : Ref<Object>(); }

constexpr PointerKinds k_hover = PointerKind::Enter | PointerKind::Exit;
} // namespace

EventSystem::EventSystem(World& world) : m_world(&world) { registry().emplace_back(&world, this); }

// The frame hook captures this, so it has to be gone from the world before the object is.
EventSystem::~EventSystem() {
  if (m_hook_installed) m_world->set_frame_hook(FramePhase::Input, {});
  std::erase_if(registry(), [this](const auto& entry) { return entry.second == this; });
}

EventSystem* EventSystem::of(const World& world) {
  auto& systems = registry();
  // Searching from the back makes the newest system win; once it is destroyed, an older one of the
  // same world answers again.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if (it->first == &world) return it->second;
  return nullptr;
}

// Only compares addresses and never dereferences the argument, so it can be asked about a pointer
// whose system is already gone.
bool EventSystem::is_live(const EventSystem* system) {
  return std::any_of(registry().begin(), registry().end(),
                     [system](const auto& entry) { return entry.second == system; });
}

void EventSystem::set_screen_size(Vec2 pixels) {
  m_screen_size = pixels;
  ui_layout::sync_world(*m_world);
}

void EventSystem::resize_screen(Vec2 pixels) {
  if (pixels == m_screen_size) return;
  set_screen_size(pixels);
  // The layout already fits the new size when listeners run, so they can measure it. The second
  // sync is needed only if somebody listened.
  if (!m_screen_resized.has_subscribers()) return;
  m_screen_resized.raise(pixels);
  // Listeners may have changed what the layout depends on (a canvas's reference, say).
  ui_layout::sync_world(*m_world);
}

void EventSystem::install_input_hook() {
  m_world->set_frame_hook(FramePhase::Input, [this] { process(); });
  m_hook_installed = true;
}

void EventSystem::queue_pointer_down(int id, Vec2 at) { m_queue.push_back({InputKind::Down, id, at, {}, {}, {}}); }
void EventSystem::queue_pointer_move(int id, Vec2 at) { m_queue.push_back({InputKind::Move, id, at, {}, {}, {}}); }
void EventSystem::queue_pointer_up(int id, Vec2 at) { m_queue.push_back({InputKind::Up, id, at, {}, {}, {}}); }
void EventSystem::queue_wheel(Vec2 at, Vec2 notches) { m_queue.push_back({InputKind::Wheel, 0, at, notches, {}, {}}); }
void EventSystem::queue_back_key() { m_queue.push_back({InputKind::Back, 0, {}, {}, {}, {}}); }
void EventSystem::queue_text(std::string utf8) { m_queue.push_back({InputKind::Text, 0, {}, {}, std::move(utf8), {}}); }
void EventSystem::queue_key(EditKey key) { m_queue.push_back({InputKind::Key, 0, {}, {}, {}, key}); }
void EventSystem::queue_character_key(char32_t character) {
  m_queue.push_back({InputKind::CharacterKey, 0, {}, {}, {}, {}, character});
}

void EventSystem::process() {
  // Cleared before the queue runs, so a back key stays visible from its dispatch until the next
  // process().
  m_back_pressed = false;
  ui_layout::sync_world(*m_world);
  // Handlers may queue input of their own; it waits for the next frame.
  std::vector<Input> queue = std::exchange(m_queue, {});
  for (const Input& input : queue) dispatch(input);
}

void EventSystem::dispatch(const Input& input) {
  switch (input.kind) {
  case InputKind::Down: return pointer_down(input.pointer_id, input.position);
  case InputKind::Move: return pointer_move(input.pointer_id, input.position);
  case InputKind::Up: return pointer_up(input.pointer_id, input.position);
  case InputKind::Wheel: return wheel(input.position, input.notches);
  case InputKind::Back: m_back_pressed = true; return;
  case InputKind::Text: return text_input(input.text);
  case InputKind::Key: return key_input(input.key);
  case InputKind::CharacterKey: return character_key_input(input.character);
  }
}

void EventSystem::set_selected(Object* object) {
  Object* old = m_selected.get();
  if (old == object) return;
  // Stored before any handler runs, so a deselect handler that asks for the selection already sees
  // the new one.
  m_selected = ref_of(object);
  if (old) pointer_dispatch::send_deselect(*old);
  // A deselect handler may have chosen another selection meanwhile; that one stands.
  if (object && m_selected.get() == object) pointer_dispatch::send(*object, PointerKind::Select, {});
}

// Converts the threshold to screen pixels: 10 canvas units under a canvas scale of 2 give 20
// pixels. A zero threshold starts the drag at the first real movement, because move_to drops moves
// of zero length.
float EventSystem::threshold_for(const Object* hit, const Object* drag_target) const {
  if (drag_target && pointer_dispatch::drags_at_once(*drag_target)) return 0.0f;
  const Canvas* canvas = hit ? ui_layout::root_canvas_of(*hit) : nullptr;
  return m_drag_threshold * (canvas ? canvas->scale_factor() : 1.0f);
}

void EventSystem::pointer_down(int id, Vec2 at) {
  // A second down without an up in between first ends the old press where it last was, so its
  // objects still get their up and exit.
  if (auto it = m_pointers.find(id); it != m_pointers.end()) pointer_up(id, it->second.event.position);
  Object* hit = ui_hit_test(*m_world, at);
  Pointer& p = m_pointers[id];
  p.event = PointerEvent{id, at, at, {}, ref_of(hit), ref_of(hit), false};

  Object* to_select = pointer_dispatch::nearest(hit, PointerKind::Select);
  // The old selection goes before enter is sent, the new one comes after. A press on something
  // that cannot be selected, or on nothing, just clears it.
  if (to_select != selected()) set_selected(nullptr);

  // Collected innermost first and completely before anything is sent, so a handler that changes
  // the parents cannot alter who is told. The same list serves for exit on release.
  for (Object* o = hit; o; o = o->parent())
    if (pointer_dispatch::takes(*o, k_hover)) p.entered.push_back(o->ref());
  for (const Ref<Object>& o : p.entered)
    if (Object* live = o.get()) pointer_dispatch::send(*live, PointerKind::Enter, p.event);

  if (to_select && !to_select->is_destroyed()) set_selected(to_select);
  Object* press = pointer_dispatch::nearest(hit, PointerKind::Down);
  if (press) pointer_dispatch::send(*press, PointerKind::Down, p.event);
  // Targets are fixed at the press: up and drag go to these objects even when the pointer has
  // since moved off them.
  p.up_target = ref_of(pointer_dispatch::nearest(hit, PointerKind::Up));
  p.click_target = ref_of(pointer_dispatch::nearest(hit, PointerKind::Click));
  Object* drag = pointer_dispatch::nearest(hit, PointerKinds::drags());
  p.drag_target = ref_of(drag);
  p.drag_threshold_px = threshold_for(hit, drag);
}

void EventSystem::pointer_move(int id, Vec2 at) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return; // touch semantics: a pointer that is up has no effect
  move_to(it->second, at);
}

// The delta counts from the previous position, the threshold from the press. With a threshold of
// 10, two moves of 6 to the right give distances 6 and 12: the first sends nothing, the second
// sends begin-drag and then drag with a delta of 6.
void EventSystem::move_to(Pointer& p, Vec2 at) {
  PointerEvent& e = p.event;
  e.delta = at - e.position;
  if (e.delta == Vec2{}) return;
  e.position = at;
  e.current_object = ref_of(ui_hit_test(*m_world, at));
  Object* drag = p.drag_target.get();
  if (!drag) return;
  Vec2 from_press = at - e.press_position;
  if (!e.dragging && std::hypot(from_press.x, from_press.y) >= p.drag_threshold_px) {
    e.dragging = true;
    pointer_dispatch::send(*drag, PointerKind::BeginDrag, e);
  }
  // The reference is read again because the begin-drag handler may have destroyed the target.
  if (e.dragging && (drag = p.drag_target.get())) pointer_dispatch::send(*drag, PointerKind::Drag, e);
}

void EventSystem::pointer_up(int id, Vec2 at) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  // Taken out of the map before any handler runs, so is_pointer_down() is already false for them.
  Pointer p = std::move(it->second);
  m_pointers.erase(it);
  // The lift position counts as a last move. A quick swipe reported only as down and up can
  // therefore still become a drag, which then rules out the click.
  move_to(p, at);
  PointerEvent& e = p.event;
  Object* hit = ui_hit_test(*m_world, at);
  e.current_object = ref_of(hit);
  e.delta = {};

  if (Object* up = p.up_target.get()) pointer_dispatch::send(*up, PointerKind::Up, e);
  Object* click = p.click_target.get();
  // Handlers are compared, not the objects hit: pressing one child of a button and releasing over
  // another still clicks the button.
  if (click && !e.dragging && pointer_dispatch::nearest(hit, PointerKind::Click) == click)
    pointer_dispatch::send(*click, PointerKind::Click, e);
  if (Object* drag = p.drag_target.get(); drag && e.dragging) pointer_dispatch::send(*drag, PointerKind::EndDrag, e);
  for (const Ref<Object>& o : p.entered)
    if (Object* live = o.get()) pointer_dispatch::send(*live, PointerKind::Exit, e);
}

void EventSystem::wheel(Vec2 at, Vec2 notches) {
  if (notches == Vec2{}) return;
  Object* hit = ui_hit_test(*m_world, at);
  Object* target = pointer_dispatch::nearest(hit, PointerKind::Scroll);
  if (!target) return;
  // The wheel has no press behind it, so the event carries the id -1 and leaves m_pointers alone.
  PointerEvent e{-1, at, at, {}, ref_of(hit), ref_of(hit), false, notches};
  pointer_dispatch::send(*target, PointerKind::Scroll, e);
}

namespace {
// Being selected is not enough: after Submit a field stays selected without focus, and keys then
// go to the unfocused listeners.
InputField* focused_field(Object* selected) {
  InputField* field = selected ? selected->get_component<InputField>() : nullptr;
  return field && field->is_focused() ? field : nullptr;
}
} // namespace

// The field's validator and notices run inside; one that throws costs only this input.
void EventSystem::text_input(const std::string& text) {
  // Without a focused field the text is dropped.
  if (InputField* field = focused_field(selected()))
    run_frame_step({field, "text input"}, [&] { field->insert_text(text); });
}

void EventSystem::key_input(EditKey key) {
  // A focused field keeps the key even when it has no effect there, such as Backspace at the start
  // of the text.
  if (InputField* field = focused_field(selected()))
    run_frame_step({field, "editing key"}, [&] { field->apply_key(key); });
  else if (m_unfocused_edit_key.has_subscribers())
    m_unfocused_edit_key.raise(key);
}

void EventSystem::character_key_input(char32_t character) {
  // Focus is checked at dispatch, not when the key was queued: a character key queued behind a
  // Submit in the same frame reaches the listeners.
  if (!focused_field(selected()) && m_unfocused_character_key.has_subscribers())
    m_unfocused_character_key.raise(character);
}

} // namespace wb
