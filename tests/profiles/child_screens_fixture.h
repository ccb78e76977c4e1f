#pragma once

#include "engine/audio/recording_audio_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/utf8.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"
#include "tests/navigation/main_scene_fixture.h"

#include <string>
#include <vector>

namespace wb::test {

// The real main scene with input allowed, and the child screens opened through the screen stack
// from their real templates.
class ChildScreensTest : public MainSceneTest {
protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    until_input_allowed();
  }

  MultiUserController& store() { return *MultiUserController::Instance(); }
  void add_children(const std::vector<std::string>& names) {
    for (const std::string& n : names) store().OnAddNewUser(n, true);
  }
  void select(const std::string& name) { store().SetCurrentActiveChild(name, true); }

  // Opens a screen and runs its first frame.
  Object* open(const std::string& screen) {
    Object* o = stack->SpawnUIScreen(screen, false, true);
    app.frames(2);
    return o;
  }
  Object* top() { return stack->PeekScreen(); }
  std::string top_name() { return top() ? top()->name() : std::string("<none>"); }

  static Object* child(Object* popup, const std::string& path) { return popup ? popup->find_child(path) : nullptr; }
  static Button* button(Object* popup, const std::string& path) {
    Object* o = child(popup, path);
    return o ? o->get_component<Button>() : nullptr;
  }
  // A press as a tap gives it, then enough time for the lock and the delayed action.
  void press(Object* popup, const std::string& path, double then = 0.6) {
    Button* b = button(popup, path);
    ASSERT_NE(b, nullptr) << path;
    b->press();
    app.seconds(then);
  }
  static InputField* field(Object* form) {
    Object* o = child(form, "Panel/InputField");
    return o ? o->get_component<InputField>() : nullptr;
  }
  // Text as typing or pasting gives it: one call carries the whole text.
  static void type(Object* form, const std::string& text) {
    InputField* f = field(form);
    ASSERT_NE(f, nullptr);
    f->activate();
    f->insert_text(text);
  }
  // Text as a keyboard gives it: one character (of any script) a call.
  static void type_each(Object* form, const std::string& text) {
    for (char32_t c : utf8::decode(text)) type(form, utf8::encode(std::u32string(1, c)));
  }

  // The rows of the child list from the top down.
  static std::vector<std::string> rows(Object* list) {
    std::vector<std::string> names;
    Object* container = child(list, "Panel/ListWindow/OptionSelection");
    for (size_t i = 0; container && i < container->child_count(); ++i)
      if (!container->child(i)->is_destroyed()) names.push_back(container->child(i)->name());
    return names;
  }
  static Toggle* row_toggle(Object* list, const std::string& row) {
    Object* o = child(list, "Panel/ListWindow/OptionSelection/" + row + "/Toggle");
    return o ? o->get_component<Toggle>() : nullptr;
  }
  // The rows whose toggle is on.
  static std::vector<std::string> selected_rows(Object* list) {
    std::vector<std::string> on;
    for (const std::string& r : rows(list))
      if (Toggle* t = row_toggle(list, r); t && t->is_on()) on.push_back(r);
    return on;
  }
  int events_seen = 0;
  size_t clicks() const { return app.audio->records(AudioRecordKind::OneShot).size(); }
};

} // namespace wb::test
