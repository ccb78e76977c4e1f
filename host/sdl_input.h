#pragma once

#include "engine/core/math.h"
#include "engine/ui/reference_screen.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace wb {
class EventSystem;
}

namespace wb::host {

// Hands what SDL reports from the mouse, touch screen and keyboard to the user interface's event
// system, in screen pixels:
// - the left mouse button and every finger are pointers with touch semantics (a mouse that moves
//   with no button down is not a pointer); the mouse events SDL makes up from touches are dropped,
//   so a touch counts once;
// - the mouse wheel scrolls whatever lies under the mouse, button down or not;
// - Escape and the Android back key are the back key;
// - typed text goes to the focused field, and the editing keys (backspace, delete, arrows, home,
//   end, return) with it.
class SdlInput {
public:
  explicit SdlInput(EventSystem& events) : m_events(&events) {}

  // The renderer's output size and the window's size in SDL's window units (they differ on
  // high-density displays), to place mouse and touch positions in output pixels.
  void set_sizes(Vec2 output_pixels, Vec2 window_units);
  // True when the event was input and has been passed on.
  bool handle(const SDL_Event& event);

private:
  Vec2 mouse_position(int x, int y) const;
  bool handle_key(const SDL_Event& event);
  bool handle_finger(const SDL_Event& event);
  bool handle_wheel(const SDL_Event& event);

  EventSystem* m_events;
  Vec2 m_output = k_reference_screen;
  Vec2 m_scale{1.0f, 1.0f};
  bool m_mouse_down = false;
  // SDL's finger ids are large numbers; pointers get small ones, from 1 (the mouse is 0).
  std::map<std::int64_t, int> m_fingers;
  int m_next_finger = 1;
};

} // namespace wb::host
