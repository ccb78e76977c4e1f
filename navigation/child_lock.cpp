/*
 * Keeps the switch in the stored preferences, with no copy of its own, and passes it on to the
 * host.
 */
#include "navigation/child_lock.h"

#include "storage/stored_preferences.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

bool ChildLock::IsOn() { return StoredPreferences::Get(StoredPreferences::IsChildLockOn) == 1; }

void ChildLock::Set(bool on) {
  if (on == IsOn()) return;
  StoredPreferences::Set(StoredPreferences::IsChildLockOn, on ? 1 : 0);
  StoredPreferences::Save();
  wb::log_info("ChildLock: {}", on ? "on" : "off");
  // Apply reads the stored value, so it follows the store.
  Apply();
  if (onChildLockChange.has_subscribers()) onChildLockChange.raise(on);
}

void ChildLock::Apply() { wb::Platform::application().set_child_lock(IsOn()); }
