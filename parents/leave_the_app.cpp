/*
 * Ties one button's visibility to the child lock, through a subscription held only while the
 * object is enabled, and quits the application k_leave_delay after an accepted press.
 */
#include "parents/leave_the_app.h"

#include "navigation/button_press.h"
#include "navigation/child_lock.h"

#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

void LeaveTheApp::bind(wb::ClassBinder<LeaveTheApp>& c) {
  c.field("btn_LeaveApp", &LeaveTheApp::btn_LeaveApp);
  c.method("onLeaveClick", &LeaveTheApp::onLeaveClick);
  c.method("Leave", &LeaveTheApp::Leave);
}

// Show runs once by hand because subscribing alone would leave the button in its old state until
// the lock next changes.
void LeaveTheApp::on_enable() {
  ChildLock::onChildLockChange.subscribe(this, &LeaveTheApp::Show);
  Show(ChildLock::IsOn());
}

void LeaveTheApp::on_disable() { ChildLock::onChildLockChange.unsubscribe(this, &LeaveTheApp::Show); }

void LeaveTheApp::Show(bool on) {
  if (wb::Object* button = btn_LeaveApp.get()) button->set_active(on);
}

void LeaveTheApp::onLeaveClick(wb::Object* pressed) {
  if (!PressButton(pressed)) return;
  invoke("Leave", k_leave_delay, [this] { Leave(); });
}

void LeaveTheApp::Leave() {
  wb::log_info("LeaveTheApp: a parent leaves the app");
  wb::Platform::application().quit();
}
