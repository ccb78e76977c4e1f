#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

// "Leave the app" behind the parents' gate: shown while the child lock is on, when it is the way
// out of the app (back on the home screen and the window's close button lead to the gate then).
class LeaveTheApp : public wb::Registered<LeaveTheApp> {
public:
  static constexpr float k_leave_delay = 0.4f;

  wb::Ref<wb::Object> btn_LeaveApp;

  void onLeaveClick(wb::Object* pressed);
  void Leave();

  static void bind(wb::ClassBinder<LeaveTheApp>& c);

protected:
  void on_enable() override;
  void on_disable() override;

private:
  void Show(bool on);
};
