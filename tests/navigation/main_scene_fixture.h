#pragma once

#include "app/game_ui_controller.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "tests/support/app_world.h"

#include "engine/core/trace.h"
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wb::test {

// The real main scene on a test world, run to its first frame (the home screen has pushed itself
// and locked input for 0.5 s), with the trace recorded as "event ARG ARG...".
class MainSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    InputController::EnableInput();
    Trace::set_sink([this](std::string_view event, const std::vector<std::string>& args) {
      std::string line(event);
      for (const std::string& a : args) line += " " + a;
      trace.push_back(line);
    });
    auto loaded = app.engine->scenes().load_scene(1);
    ASSERT_TRUE(loaded) << loaded.error().text();
    app.frames(1);
    stack = StackManager::Instance();
    ASSERT_NE(stack, nullptr);
  }
  void TearDown() override {
    Trace::set_sink(nullptr);
    InputController::EnableInput();
  }

  // Runs until the home screen's first lock has passed.
  void until_input_allowed() {
    for (int i = 0; i < 600 && !InputController::canInput(); ++i) app.frames(1);
    ASSERT_TRUE(InputController::canInput());
  }
  Object* find(const std::string& path) { return app.world().find(path); }
  // Found whether shown or hidden.
  Object& home() { return *app.world().root().find_child("Main/UICanvas/MainScreen"); }
  // Names of the stack's screens from the bottom up.
  std::vector<std::string> stack_names() const {
    std::vector<std::string> names;
    for (const Ref<Object>& r : stack->GameWindowStack()) names.push_back(r ? r->name() : "<gone>");
    return names;
  }
  // Clicks a button of the scene as a tap would.
  void click(const std::string& path) {
    Object* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    Button* b = o->get_component<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->press();
  }
  void back_key() {
    app.engine->input().queue_back_key();
    app.frames(1);
  }

  AppWorld app;
  StackManager* stack = nullptr;
  std::vector<std::string> trace;
};

} // namespace wb::test
