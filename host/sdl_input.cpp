/*
 * Translates SDL events into calls that queue pointer, wheel, key and text input on the event
 * system. handle() picks the translation by event type and reports whether the event was used.
 * Mouse positions are scaled from window units and finger positions from fractions, so both arrive
 * in output pixels. The button state and the finger map keep each pointer's down, moves and up
 * together.
 */
#include "host/sdl_input.h"

#include "engine/ui/event_system.h"

#include <SDL.h>

namespace wb::host {

namespace {

constexpr int k_mouse = 0;

} // namespace

void SdlInput::set_sizes(Vec2 output_pixels, Vec2 window_units) {
  m_output = output_pixels;
  // An output 1600 pixels wide in a window of 800 units gives a scale of 2, so a mouse at x 100
  // lands at 200. A window size of zero falls back to 1 instead of dividing by it.
  m_scale = {window_units.x > 0.0f ? output_pixels.x / window_units.x : 1.0f,
             window_units.y > 0.0f ? output_pixels.y / window_units.y : 1.0f};
}

Vec2 SdlInput::mouse_position(int x, int y) const {
  return {static_cast<float>(x) * m_scale.x, static_cast<float>(y) * m_scale.y};
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
  case SDL_MOUSEBUTTONDOWN:
    // A second press while the button is held is dropped, so a down is not queued twice without an
    // up between.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouse_down) return false;
    m_mouse_down = true;
    m_events->queue_pointer_down(k_mouse, mouse_position(e.button.x, e.button.y));
    return true;
  case SDL_MOUSEMOTION:
    if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouse_down) return false;
    m_events->queue_pointer_move(k_mouse, mouse_position(e.motion.x, e.motion.y));
    return true;
  case SDL_MOUSEBUTTONUP:
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouse_down) return false;
    m_mouse_down = false;
    m_events->queue_pointer_up(k_mouse, mouse_position(e.button.x, e.button.y));
    return true;
  case SDL_MOUSEWHEEL: return handle_wheel(e);
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP: return handle_finger(e);
  case SDL_KEYDOWN: return handle_key(e);
  case SDL_TEXTINPUT: m_events->queue_text(e.text.text); return true;
  default: return false;
  }
}

bool SdlInput::handle_wheel(const SDL_Event& e) {
  if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
  // SDL counts notches away from the user as positive; a flipped wheel says so and is turned back.
  const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  // Only y is negated: a notch towards the user is -1 in SDL and is queued as +1.
  const Vec2 notches{e.wheel.preciseX * flip, -e.wheel.preciseY * flip};
  m_events->queue_wheel(mouse_position(e.wheel.mouseX, e.wheel.mouseY), notches);
  return true;
}

bool SdlInput::handle_finger(const SDL_Event& e) {
  // Touch positions come as fractions of the window.
  Vec2 at{e.tfinger.x * m_output.x, e.tfinger.y * m_output.y};
  auto it = m_fingers.find(e.tfinger.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    // A finger already down keeps its pointer; a repeated down is not passed on.
    if (it != m_fingers.end()) return false;
    // Numbers are not reused: a finger that lifts and touches again gets a new pointer id, even if
    // SDL gives it the same finger id.
    int id = m_next_finger++;
    m_fingers.emplace(e.tfinger.fingerId, id);
    m_events->queue_pointer_down(id, at);
    return true;
  }
  // A move or lift with no known down has no pointer to act on.
  if (it == m_fingers.end()) return false;
  if (e.type == SDL_FINGERMOTION) {
    m_events->queue_pointer_move(it->second, at);
  } else {
    // The id is read from the map entry, so the entry is erased only after the up is queued.
    m_events->queue_pointer_up(it->second, at);
    m_fingers.erase(it);
  }
  return true;
}

bool SdlInput::handle_key(const SDL_Event& e) {
  SDL_Keycode key = e.key.keysym.sym;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    // Holding the key down goes back once; the repeats still count as handled.
    if (e.key.repeat == 0) m_events->queue_back_key();
    return true;
  }
  // Digits as keys, from the row above the letters or the keypad (with Num Lock on); a focused
  // field takes them as text instead.
  if (key >= SDLK_0 && key <= SDLK_9) {
    m_events->queue_character_key(U'0' + static_cast<char32_t>(key - SDLK_0));
    return true;
  }
  // SDL numbers the keypad keys 1 to 9 in a row with 0 after 9, so 0 cannot share this sum and is
  // handled apart.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    m_events->queue_character_key(U'1' + static_cast<char32_t>(key - SDLK_KP_1));
    return true;
  }
  if (key == SDLK_KP_0) {
    m_events->queue_character_key(U'0');
    return true;
  }
  switch (key) {
  case SDLK_BACKSPACE: m_events->queue_key(EditKey::Backspace); return true;
  case SDLK_DELETE: m_events->queue_key(EditKey::Delete); return true;
  case SDLK_LEFT: m_events->queue_key(EditKey::Left); return true;
  case SDLK_RIGHT: m_events->queue_key(EditKey::Right); return true;
  case SDLK_HOME: m_events->queue_key(EditKey::Home); return true;
  case SDLK_END: m_events->queue_key(EditKey::End); return true;
  case SDLK_RETURN:
  case SDLK_KP_ENTER: m_events->queue_key(EditKey::Submit); return true;
  default: return false;
  }
}

} // namespace wb::host
