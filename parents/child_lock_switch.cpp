/*
 * Keeps a toggle and its label in step with ChildLock, which holds the real state. While enabled,
 * the row redraws through Show whenever the lock's change event fires. A tap goes through
 * onChildLockClick to ChildLock::Set, and the row is then redrawn from ChildLock::IsOn.
 */
#include "parents/child_lock_switch.h"

#include "audio/audio_manager.h"
#include "navigation/child_lock.h"
#include "navigation/input_controller.h"
#include "parents/child_lock_texts.h"

#include "engine/core/class_binder.h"

void ChildLockSwitch::bind(wb::ClassBinder<ChildLockSwitch>& c) {
  c.field("toggle_ChildLock", &ChildLockSwitch::toggle_ChildLock);
  c.field("txtState", &ChildLockSwitch::txtState);
  c.field("txtLockLimits", &ChildLockSwitch::txtLockLimits);
  c.method("onChildLockClick", &ChildLockSwitch::onChildLockClick);
}

const char* ChildLockSwitch::LimitsText(wb::SessionKind kind) {
  switch (kind) {
  case wb::SessionKind::X11: return ChildLockTexts::k_limits_x11;
  case wb::SessionKind::Wayland: return ChildLockTexts::k_limits_wayland;
  case wb::SessionKind::Browser: return ChildLockTexts::k_limits_browser;
  case wb::SessionKind::Unknown: break;
  }
  return ChildLockTexts::k_limits_unknown;
}

void ChildLockSwitch::on_enable() {
  ChildLock::onChildLockChange.subscribe(this, &ChildLockSwitch::Show);
  // Drawn directly, so the row is right before any change event arrives.
  Show(ChildLock::IsOn());
  if (wb::Text* limits = txtLockLimits.get()) limits->set_text(LimitsText(wb::current_session_kind()));
}

void ChildLockSwitch::on_disable() { ChildLock::onChildLockChange.unsubscribe(this, &ChildLockSwitch::Show); }

void ChildLockSwitch::Show(bool on) {
  m_showing = true;
  if (wb::Toggle* toggle = toggle_ChildLock.get()) toggle->set_is_on_without_notify(on);
  if (wb::Text* state = txtState.get()) state->set_text(on ? ChildLockTexts::k_on : ChildLockTexts::k_off);
  m_showing = false;
}

void ChildLockSwitch::onChildLockClick(bool status) {
  // A call that comes while Show is writing the toggle belongs to the redraw, not to a finger, so
  // it must not set the lock again.
  if (m_showing) return;
  if (!InputController::canInput()) {
    Show(ChildLock::IsOn());
    return;
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  ChildLock::Set(status);
  // Reads the lock back rather than trusting status, so the row shows what the lock really holds.
  Show(ChildLock::IsOn());
}
