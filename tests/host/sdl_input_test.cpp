#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"
#include "host/sdl_input.h"
#include "tests/host/test_ui.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

namespace wb::host {
namespace {

// Keeps the wheel events that reach its object.
class WheelRecorder : public Component, public PointerHandler {
public:
  PointerKinds pointer_kinds() const override { return PointerKind::Scroll; }
  void on_scroll(const PointerEvent& e) override { turns.push_back({e.position, e.scroll}); }
  struct Turn {
    Vec2 at;
    Vec2 notches;
  };
  std::vector<Turn> turns;
};

// A button on the left half and an input field on the right of a 1136 x 640 screen, fed with
// SDL events as a window on a 2x high-density display would report them (window units are half
// the renderer's pixels).
class SdlInputTest : public ::testing::Test {
protected:
  SdlInputTest() : events(world), input(events) {
    events.install_input_hook();
    Object& scene = test::make_canvas(world, "Scene");
    test::make_image(world, scene, "Button", {-284, 0}, {568, 640}, {1, 1, 1, 1})
        .add_component<Button>()
        .on_click()
        .subscribe([this] { ++clicks; });
    Object& name = test::make_image(world, scene, "Name", {284, 0}, {568, 640}, {1, 1, 1, 1});
    field = &name.add_component<InputField>();
    input.set_sizes({1136, 640}, {568, 320});
  }

  void feed(const SDL_Event& e, bool expect_taken = true) {
    EXPECT_EQ(input.handle(e), expect_taken);
    world.tick(1.0 / 60.0);
  }
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // A turn of the wheel with the mouse at window units (100, 160).
  static SDL_Event turn(float x, float y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel = {SDL_MOUSEWHEEL, 0, 0, which, 0, 0, direction, x, y, 100, 160};
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
  }

  World world;
  EventSystem events;
  SdlInput input;
  InputField* field = nullptr;
  int clicks = 0;
};

TEST_F(SdlInputTest, TheWheelScrollsWhatLiesUnderTheMouseTowardsTheUserPositive) {
  auto& wheel = world.find("Scene/Button")->add_component<WheelRecorder>();
  // Towards the user (SDL: negative), with no button down; then a flipped wheel and a touchpad's
  // fraction away from the user.
  feed(turn(0, -2, SDL_MOUSEWHEEL_NORMAL));
  feed(turn(0, -1, SDL_MOUSEWHEEL_FLIPPED));
  feed(turn(0, 0.5f, SDL_MOUSEWHEEL_NORMAL));
  // Made up from a touch, it is dropped.
  feed(turn(0, -1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), false);
  ASSERT_EQ(wheel.turns.size(), 3u);
  EXPECT_EQ(wheel.turns[0].at, (Vec2{200, 320})) << "in renderer pixels";
  EXPECT_EQ(wheel.turns[0].notches, (Vec2{0, 2}));
  EXPECT_EQ(wheel.turns[1].notches, (Vec2{0, -1}));
  EXPECT_EQ(wheel.turns[2].notches, (Vec2{0, -0.5f}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(SdlInputTest, AMouseClickIsATapInRendererPixels) {
  feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 160));
  feed(mouse(SDL_MOUSEBUTTONUP, 100, 160));
  EXPECT_EQ(clicks, 1);
  // Window unit 300 is renderer pixel 600: the right half, not the button.
  feed(mouse(SDL_MOUSEBUTTONDOWN, 300, 160));
  feed(mouse(SDL_MOUSEBUTTONUP, 300, 160));
  EXPECT_EQ(clicks, 1);
  // A mouse moving with no button down is no pointer.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  feed(move, false);
}

TEST_F(SdlInputTest, ATouchCountsOnceThoughSdlAlsoReportsItAsAMouse) {
  feed(finger(SDL_FINGERDOWN, 777, 0.25f, 0.5f));
  feed(mouse(SDL_MOUSEBUTTONDOWN, 142, 160, SDL_TOUCH_MOUSEID), false);
  feed(mouse(SDL_MOUSEBUTTONUP, 142, 160, SDL_TOUCH_MOUSEID), false);
  feed(finger(SDL_FINGERUP, 777, 0.25f, 0.5f));
  EXPECT_EQ(clicks, 1);
  // An unknown finger lifting is ignored.
  feed(finger(SDL_FINGERUP, 5, 0.25f, 0.5f), false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInputTest, TextAndEditingKeysReachTheFocusedFieldAndEscapeIsBack) {
  field->activate();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "Mia");
  feed(text);
  feed(key(SDLK_BACKSPACE));
  EXPECT_EQ(field->text(), "Mi");
  feed(key(SDLK_ESCAPE));
  EXPECT_TRUE(events.back_pressed_this_frame());
  feed(key(SDLK_AC_BACK));
  EXPECT_TRUE(events.back_pressed_this_frame());
  feed(key(SDLK_a), false);
}

TEST_F(SdlInputTest, DigitKeysAndTheKeypadsGoToTheScreenWhileNoFieldHasTheFocus) {
  std::u32string pressed;
  std::vector<EditKey> edits;
  events.unfocused_character_key().subscribe([&](char32_t c) { pressed += c; });
  events.unfocused_edit_key().subscribe([&](EditKey k) { edits.push_back(k); });
  for (SDL_Keycode k : {SDLK_4, SDLK_0, SDLK_KP_7, SDLK_KP_0, SDLK_BACKSPACE}) feed(key(k));
  EXPECT_EQ(pressed, U"4070");
  EXPECT_EQ(edits, std::vector<EditKey>{EditKey::Backspace});
  // A focused field takes digits as text (SDL sends them as text too), not as keys.
  field->activate();
  feed(key(SDLK_5));
  feed(key(SDLK_BACKSPACE));
  EXPECT_EQ(pressed, U"4070");
  EXPECT_EQ(edits.size(), 1u);
}

} // namespace
} // namespace wb::host
