#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/platform/session_kind.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

// The "Child lock" row of the parents' settings page: the device's switch (not the current
// child's), "On" or "Off" beside it, and one sentence saying what the lock cannot hold in this
// kind of session. A flip while input is locked goes back at once.
class ChildLockSwitch : public wb::Registered<ChildLockSwitch> {
public:
  wb::Ref<wb::Toggle> toggle_ChildLock;
  wb::Ref<wb::Text> txtState;
  wb::Ref<wb::Text> txtLockLimits;

  void onChildLockClick(bool status);
  // The sentence for a kind of session.
  static const char* LimitsText(wb::SessionKind kind);

  static void bind(wb::ClassBinder<ChildLockSwitch>& c);

protected:
  void on_enable() override;
  void on_disable() override;

private:
  void Show(bool on);
  bool m_showing = false;
};
