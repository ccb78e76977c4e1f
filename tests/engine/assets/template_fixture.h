#pragma once

#include "engine/assets/resource_folder.h"
#include "engine/assets/resource_types.h"
#include "engine/assets/template_loader.h"
#include "engine/core/class_registry.h"
#include "engine/core/registered.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace wb::test {

// A small control with two notices, standing in for the UI layer's controls.
class TapControl : public Registered<TapControl> {
public:
  Notice<> onClick;
  Notice<bool> onValueChanged;
  bool interactable = true;
  static void bind(ClassBinder<TapControl>& c) {
    c.field("interactable", &TapControl::interactable);
    c.notice("onClick", &TapControl::onClick);
    c.notice("onValueChanged", &TapControl::onValueChanged);
  }
};

// A screen script with references and operations that journal their calls.
class KeypadScript : public Registered<KeypadScript> {
public:
  Ref<Object> panel;
  Ref<TapControl> okButton;
  std::string title;
  int digits = 0;
  Picture backdrop;
  std::vector<std::string> calls;
  bool saw_whole_tree_at_create = false;

  void pressKey(Object* key) { calls.push_back("pressKey:" + (key ? key->name() : std::string("null"))); }
  void setSound(bool on) { calls.push_back(on ? "setSound:on" : "setSound:off"); }
  void setDigits(int n) { calls.push_back("setDigits:" + std::to_string(n)); }
  void close() { calls.push_back("close"); }

  static void bind(ClassBinder<KeypadScript>& c) {
    c.field("panel", &KeypadScript::panel);
    c.field("okButton", &KeypadScript::okButton);
    c.field("title", &KeypadScript::title);
    c.field("digits", &KeypadScript::digits);
    c.field("backdrop", &KeypadScript::backdrop);
    c.method("pressKey", &KeypadScript::pressKey);
    c.method("setSound", &KeypadScript::setSound);
    c.method("setDigits", &KeypadScript::setDigits);
    c.method("close", &KeypadScript::close);
  }

protected:
  // Creation steps run only once the whole tree is in the scene, with its references set.
  void on_create() override {
    saw_whole_tree_at_create = panel && panel->in_world() && okButton && okButton->object().in_world();
  }
};

// Writes each life-cycle step into a journal shared by the test.
class StepJournal : public Registered<StepJournal> {
public:
  static inline std::vector<std::string>* s_journal = nullptr;
  std::string label;
  static void bind(ClassBinder<StepJournal>& c) { c.field("label", &StepJournal::label); }

protected:
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_start() override { note("start"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

private:
  void note(const char* step) {
    if (s_journal) s_journal->push_back(label + "." + step);
  }
};

// A resource folder in a fresh temporary directory, a registry with the test classes, a world.
class TemplateTest : public ::testing::Test {
protected:
  TemplateTest();
  ~TemplateTest() override;

  void write(const std::string& relative, const std::string& text) const;
  void write_png(const std::string& relative, int width, int height) const;
  std::string error_of(const std::string& path);

  std::filesystem::path root;
  ClassRegistry registry;
  ResourceFolder folder;
  TemplateLoader loader{folder, registry};
  World world;
};

} // namespace wb::test
