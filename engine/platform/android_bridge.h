#pragma once

#include "engine/platform/android_activity.h"
#include "engine/platform/android_intent.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace wb {

// The engine's bridge to the Android side. The app starts from current_activity() and calls on
// through the typed handles (package manager, start_activity, PrintLibrary::do_print), which all
// land in the three operations below; a desktop stand-in and a recording fake implement them.
class AndroidBridge {
public:
  virtual ~AndroidBridge() = default;

  AndroidActivity current_activity() { return AndroidActivity(*this); }

  // May throw AndroidException, as the device's package query can.
  virtual std::optional<AndroidIntent> launch_intent_for_package(std::string_view package) = 0;
  virtual void start_activity(const AndroidIntent& intent) = 0;
  virtual void print(const std::filesystem::path& image, std::string_view job_title) = 0;

  // Whether a text share started here lands on the clipboard instead of reaching another app, as
  // on a desktop, so that the app can tell the user where it went.
  virtual bool shares_text_to_clipboard() const = 0;
};

} // namespace wb
