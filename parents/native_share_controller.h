#pragma once

#include "app/singleton.h"
#include "engine/core/log.h"
#include "engine/core/registered.h"

#include <string>

// The sharing controller. For now it only takes its place among the one-instance controllers of
// the main scene, with the base creation step; sharing itself arrives with the parents' area.
class NativeShareController : public wb::Registered<NativeShareController, Singleton<NativeShareController>> {
public:
  // Shares through the app that ApplicationName names (a share button's name).
  void onNativeShare(const std::string& ApplicationName) {
    wb::log_info("share: '{}' not yet shared", ApplicationName);
  }

  static void bind(wb::ClassBinder<NativeShareController>&) {}
};
