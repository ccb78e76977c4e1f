#pragma once

#include "parents/setting_panel.h"
#include "parents/settings_screen.h"
#include "profiles/multi_user_controller.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace wb::test {

// The main scene past the home screen's first lock, with the parents' screens opened through the
// screen stack as the app opens them.
class ParentsTest : public MainSceneTest {
protected:
  static constexpr const char* k_popup = "Main/UICanvas/Settings_Screen";
  static constexpr const char* k_panel = "Main/UICanvas/ParentsPanel";

  void SetUp() override {
    MainSceneTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so without this check the wait
    // would run on a scene that is not ready.
    if (HasFatalFailure()) return;
    until_input_allowed();
  }

  Settings_Screen* open_settings() {
    Object* screen = stack->SpawnUIScreen("Settings_Screen", false, true);
    return screen ? screen->get_component<Settings_Screen>() : nullptr;
  }
  Setting_Panel* open_panel(const std::string& tab) {
    Object* screen = stack->SpawnUIScreen("ParentsPanel", false, true);
    auto* panel = screen ? screen->get_component<Setting_Panel>() : nullptr;
    // The tab can be chosen only once the panel exists; a null result tells the caller that the
    // screen or its script was not found.
    if (panel) panel->OpenSettingsScreen(tab);
    return panel;
  }

  // A screen opened by its name as the settings page opens it, once it has come in.
  Object* open(const char* screen) {
    Object* opened = stack->SpawnUIScreen(screen, false, true);
    app.seconds(0.6);
    return opened;
  }
  // A button pressed, and the time its press takes.
  void press(const std::string& path) {
    click(path);
    app.seconds(0.6);
  }

  // Found whether active or not.
  Object* any(const std::string& path) { return app.world().root().find_child(path); }

  static void store_child_value(const std::string& name, const std::string& value) {
    MultiUserController::Instance()->SetCurrentChildValue(name, value, true);
  }
  static std::int32_t child_value(const std::string& name) {
    return MultiUserController::Instance()->GetCurrentChildValueInt(name);
  }

  float knob_x(const std::string& onOffSwitch) {
    Object* knob = find(std::string(k_popup) + "/Panel/" + onOffSwitch + "/Progress");
    // -999 marks a missing knob, since 0 could be a real position.
    return knob ? knob->get_component<RectTransform>()->anchored_position().x : -999.0f;
  }
  float fill(const std::string& onOffSwitch) {
    Object* part = find(std::string(k_popup) + "/Panel/" + onOffSwitch + "/OnPart");
    // -1 marks a missing part, which 0 would hide as an empty fill.
    return part ? part->get_component<Image>()->fill_amount() : -1.0f;
  }

  std::string text_of(const std::string& path) {
    Object* o = any(path);
    auto* label = o ? o->get_component<Text>() : nullptr;
    return label ? label->text() : "<no text at " + path + ">";
  }
  // Whether the object's own drawing layer is on.
  bool layer_on(const std::string& path) {
    Object* o = any(path);
    auto* layer = o ? o->get_component<Canvas>() : nullptr;
    // False for a missing object or canvas as well as for a disabled one, so a false result alone
    // does not prove that the object exists.
    return layer && layer->enabled();
  }

  size_t trace_count(const std::string& line) const {
    return static_cast<size_t>(std::count(trace.begin(), trace.end(), line));
  }
  // Counts every one-shot sound since the records were last cleared, so clear them before the
  // press to be measured.
  size_t clicks() const { return app.audio->records(AudioRecordKind::OneShot).size(); }
};

} // namespace wb::test
