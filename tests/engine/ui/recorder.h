/*
 * Turns pointer and selection notices into text that tests can compare. The kinds given at
 * construction are what pointer_kinds() reports, so they decide what the recorder asks to receive.
 * Several recorders may share one journal, which then shows the order of notices across objects,
 * while positions belongs to a single recorder.
 */
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

#include <string>
#include <vector>

namespace wb::test {

// A pointer handler that writes every notice it takes into a shared journal as "<label>.<kind>".
class Recorder : public Cloneable<Recorder>, public PointerHandler {
public:
  static constexpr PointerKinds k_all = PointerKind::Enter | PointerKind::Exit | PointerKind::Down | PointerKind::Up |
                                        PointerKind::Click | PointerKinds::drags() | PointerKind::Select;

  // The journal is held by pointer and not owned, so it must outlive every notice the recorder can
  // still get.
  Recorder(std::vector<std::string>& journal, std::string label, PointerKinds kinds = k_all)
      : m_journal(&journal), m_label(std::move(label)), m_kinds(kinds) {}

  PointerKinds pointer_kinds() const override { return m_kinds; }
  bool uses_drag_threshold() const override { return threshold; }

  void on_pointer_enter(const PointerEvent& e) override { note("enter", e); }
  void on_pointer_exit(const PointerEvent& e) override { note("exit", e); }
  void on_pointer_down(const PointerEvent& e) override { note("down", e); }
  void on_pointer_up(const PointerEvent& e) override { note("up", e); }
  void on_pointer_click(const PointerEvent& e) override { note("click", e); }
  void on_begin_drag(const PointerEvent& e) override { note("begin-drag", e); }
  void on_drag(const PointerEvent& e) override { note("drag", e); }
  void on_end_drag(const PointerEvent& e) override { note("end-drag", e); }
  // Selection comes without a pointer event, so it adds a journal line but no position; the two
  // lists then no longer match index by index.
  void on_select() override { m_journal->push_back(m_label + ".select"); }
  void on_deselect() override { m_journal->push_back(m_label + ".deselect"); }

  // Set to false to have a drag begin on the first move, however short.
  bool threshold = true;
  std::vector<Vec2> positions; // of every pointer notice, in order

private:
  void note(const char* kind, const PointerEvent& e) {
    m_journal->push_back(m_label + "." + kind);
    positions.push_back(e.position);
  }
  std::vector<std::string>* m_journal;
  std::string m_label;
  PointerKinds m_kinds;
};

} // namespace wb::test
