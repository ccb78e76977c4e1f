/*
 * Keeps one share call for the whole program and makes it only while its owner lives.
 */
#include "profiles/app_share_call.h"

#include "engine/core/log.h"

void AppShareCall::Install(wb::Component& owner, Call call) {
  s_owner = owner.ref_as<wb::Component>();
  s_call = std::move(call);
}

void AppShareCall::Withdraw(const wb::Component& owner) {
  // Matching the owner lets a replaced component withdraw late without clearing its successor's
  // call.
  if (s_owner.anchor_id() != owner.anchor().get()) return;
  s_owner.reset();
  s_call = nullptr;
}

bool AppShareCall::Share(const std::string& applicationName) {
  if (!s_owner.alive() || !s_call) {
    wb::log_warning("profiles: nothing shares the app yet; '{}' is not shared", applicationName);
    return false;
  }
  s_call(applicationName);
  return true;
}
