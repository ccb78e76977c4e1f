#pragma once

#include "engine/core/notice.h"
#include "engine/core/registered.h"
#include "engine/ui/pointer_handler.h"

namespace wb {

// Pointer notices of any object for templates and code to bind: put it beside a control (or on a
// plain image) and bind operations to the kinds wanted. It takes only the kinds that have
// listeners, so the others still go on up the parents. The pointer notices carry the pointer's
// screen position.
class PointerNotices : public Registered<PointerNotices>, public PointerHandler {
public:
  PointerNotices() = default;

  Notice<Vec2>& on_pointer_enter_notice() { return m_enter; }
  Notice<Vec2>& on_pointer_exit_notice() { return m_exit; }
  Notice<Vec2>& on_pointer_down_notice() { return m_down; }
  Notice<Vec2>& on_pointer_up_notice() { return m_up; }
  Notice<Vec2>& on_pointer_click_notice() { return m_click; }
  Notice<Vec2>& on_begin_drag_notice() { return m_begin_drag; }
  Notice<Vec2>& on_drag_notice() { return m_drag; }
  Notice<Vec2>& on_end_drag_notice() { return m_end_drag; }
  Notice<>& on_select_notice() { return m_select; }
  Notice<>& on_deselect_notice() { return m_deselect; }

  PointerKinds pointer_kinds() const override;

  void on_pointer_enter(const PointerEvent& e) override { m_enter.invoke(e.position); }
  void on_pointer_exit(const PointerEvent& e) override { m_exit.invoke(e.position); }
  void on_pointer_down(const PointerEvent& e) override { m_down.invoke(e.position); }
  void on_pointer_up(const PointerEvent& e) override { m_up.invoke(e.position); }
  void on_pointer_click(const PointerEvent& e) override { m_click.invoke(e.position); }
  void on_begin_drag(const PointerEvent& e) override { m_begin_drag.invoke(e.position); }
  void on_drag(const PointerEvent& e) override { m_drag.invoke(e.position); }
  void on_end_drag(const PointerEvent& e) override { m_end_drag.invoke(e.position); }
  void on_select() override { m_select.invoke(); }
  void on_deselect() override { m_deselect.invoke(); }

  static void bind(ClassBinder<PointerNotices>& c);

private:
  Notice<Vec2> m_enter, m_exit, m_down, m_up, m_click, m_begin_drag, m_drag, m_end_drag;
  Notice<> m_select, m_deselect;
};

} // namespace wb
