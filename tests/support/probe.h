#pragma once

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <functional>
#include <string>
#include <vector>

namespace wb::test {

// A component that writes each life-cycle step it receives into a shared journal as
// "<label>.<step>", and can run a hook inside any step.
class Probe : public Cloneable<Probe> {
public:
  Probe(std::vector<std::string>& journal, std::string label) : m_journal(&journal), m_label(std::move(label)) {}

  std::function<void(Probe&)> on_create_hook, on_enable_hook, on_start_hook, on_update_hook, on_disable_hook,
      on_destroy_hook;
  int updates = 0;
  Ref<Object> target; // a reference for clone remapping tests

  void remap_references(const CloneMap& map) override { map.remap(target); }
  std::string_view class_name() const override { return "Probe"; }
  const std::string& label() const { return m_label; }

protected:
  void on_create() override { step("create", on_create_hook); }
  void on_enable() override { step("enable", on_enable_hook); }
  void on_start() override { step("start", on_start_hook); }
  void on_update() override {
    ++updates;
    if (on_update_hook) on_update_hook(*this);
  }
  void on_disable() override { step("disable", on_disable_hook); }
  void on_destroy() override { step("destroy", on_destroy_hook); }
  void on_pause(bool paused) override { m_journal->push_back(m_label + (paused ? ".pause" : ".resume")); }

private:
  void step(const char* what, const std::function<void(Probe&)>& hook) {
    m_journal->push_back(m_label + "." + what);
    if (hook) hook(*this);
  }
  std::vector<std::string>* m_journal;
  std::string m_label;
};

} // namespace wb::test
