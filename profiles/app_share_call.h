#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <functional>
#include <string>

// How the child list shares the app. The sharing controller belongs to the parents' area, which
// sits above the profiles, so it installs its share call here when it comes up; the list only
// makes the call. Nothing is shared while no call is installed or its owner is gone.
class AppShareCall {
public:
  using Call = std::function<void(const std::string& applicationName)>;

  // Replaces what was installed before.
  static void Install(wb::Component& owner, Call call);
  // Withdraws owner's call; another owner's stays.
  static void Withdraw(const wb::Component& owner);
  // False when there is no call to make.
  static bool Share(const std::string& applicationName);

private:
  static inline wb::Ref<wb::Component> s_owner;
  static inline Call s_call;
};
