#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/edit_key.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/reference_screen.h"

#include <map>
#include <string>
#include <vector>

namespace wb {

class Object;
class World;

// The user interface's input: the host queues what the devices report (pointers in screen pixels,
// the back key, typed text and editing keys) and sets the screen size; process() dispatches the
// queue at the start of a frame, before any component's update, so that components read this
// frame's input. install_input_hook() makes the world call it in its input phase.
//
// Pointers follow touch semantics, a mouse included: going down over a control sends enter to the
// hit object and every ancestor that takes it, then selection, then down; lifting sends up, click
// (press and release on the same handler, without a drag in between), end-drag after a drag, and
// finally exit to the objects that got enter. A drag begins once the pointer has moved the drag
// threshold from the press (in canvas units, so scaled with the canvas like the layout), unless
// the drag handler takes drags at once; then every move sends drag. The mouse wheel goes to the
// nearest object that takes it, up the parents of the control under the mouse; it is no pointer
// and needs no button down.
//
// One event system per world; the world's components find it with EventSystem::of(world()).
class EventSystem {
public:
  static constexpr float k_default_drag_threshold = 10.0f;

  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* of(const World& world);
  // Whether this event system has not been destroyed yet.
  static bool is_live(const EventSystem* system);
  World& world() const { return *m_world; }

  Vec2 screen_size() const { return m_screen_size; }
  // The size the platform reports; quietly, as a phone's screen simply reads differently.
  void set_screen_size(Vec2 pixels);
  // A window whose size the user changed: sets the new size and, when it differs from the last
  // one, raises screen_resized() with it, so that layouts that adapt to the screen's shape measure
  // again. Phones and headless runs never resize and never raise it.
  void resize_screen(Vec2 pixels);
  Event<Vec2>& screen_resized() { return m_screen_resized; }

  // The host's reports, dispatched by the next process().
  void queue_pointer_down(int pointer_id, Vec2 screen_position);
  void queue_pointer_move(int pointer_id, Vec2 screen_position);
  void queue_pointer_up(int pointer_id, Vec2 screen_position);
  // The wheel turned over a point: notches as PointerEvent::scroll counts them.
  void queue_wheel(Vec2 screen_position, Vec2 notches);
  void queue_back_key();
  void queue_text(std::string utf8);
  void queue_key(EditKey key);
  // A key of the keyboard that stands for a character (a digit, a letter), as a key: the focused
  // input field gets its text through queue_text, so the key goes to screens only while no field
  // has the focus.
  void queue_character_key(char32_t character);

  void process();
  void install_input_hook();

  // Whether the back key went down in the frame being run.
  bool back_pressed_this_frame() const { return m_back_pressed; }
  bool is_pointer_down(int pointer_id) const { return m_pointers.contains(pointer_id); }

  // The selected object (the focus of text input); changing it sends deselect, then select.
  Object* selected() const { return m_selected.get(); }
  void set_selected(Object* object);

  // Keyboard keys that no focused input field took: a character key, or an editing key. Screens
  // that offer a keyboard way of their own (a keypad of digits) listen here.
  Event<char32_t>& unfocused_character_key() { return m_unfocused_character_key; }
  Event<EditKey>& unfocused_edit_key() { return m_unfocused_edit_key; }

  float drag_threshold() const { return m_drag_threshold; }
  void set_drag_threshold(float canvas_units) { m_drag_threshold = canvas_units; }

private:
  enum class InputKind { Down, Move, Up, Wheel, Back, Text, Key, CharacterKey };
  struct Input {
    InputKind kind;
    int pointer_id = 0;
    Vec2 position{};
    Vec2 notches{};
    std::string text;
    EditKey key = EditKey::Submit;
    char32_t character = 0;
  };
  struct Pointer {
    PointerEvent event;
    std::vector<Ref<Object>> entered;
    Ref<Object> up_target;
    Ref<Object> click_target;
    Ref<Object> drag_target;
    float drag_threshold_px = 0.0f;
  };

  void dispatch(const Input& input);
  void pointer_down(int id, Vec2 position);
  void pointer_move(int id, Vec2 position);
  void pointer_up(int id, Vec2 position);
  void wheel(Vec2 position, Vec2 notches);
  void move_to(Pointer& p, Vec2 position);
  void text_input(const std::string& text);
  void key_input(EditKey key);
  void character_key_input(char32_t character);
  float threshold_for(const Object* hit, const Object* drag_target) const;

  World* m_world;
  Vec2 m_screen_size = k_reference_screen;
  Event<Vec2> m_screen_resized;
  Event<char32_t> m_unfocused_character_key;
  Event<EditKey> m_unfocused_edit_key;
  std::vector<Input> m_queue;
  std::map<int, Pointer> m_pointers;
  Ref<Object> m_selected;
  float m_drag_threshold = k_default_drag_threshold;
  bool m_back_pressed = false;
  bool m_hook_installed = false;
};

} // namespace wb
