/*
 * Package lookups are answered from the set given at construction, while intents and print
 * requests end as a log line followed by a trace event.
 */
#include "host/traced_android_bridge.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace wb::host {

std::optional<AndroidIntent> TracedAndroidBridge::launch_intent_for_package(std::string_view package) {
  // The set's transparent comparison looks the view up directly; a string is built only on a hit.
  if (m_installed.contains(package)) return AndroidIntent::launch_intent(std::string(package));
  log_info("android: headless run; package '{}' is not installed", package);
  return std::nullopt;
}

void TracedAndroidBridge::start_activity(const AndroidIntent& intent) {
  log_info("android: start activity {}", intent.describe());
  // The target decides only whether this is a share: a chooser around any other intent is traced
  // below with the chooser's own action and package.
  const AndroidIntent* shared = intent.chooser_target() ? intent.chooser_target() : &intent;
  if (shared->action() == AndroidIntent::k_action_send) {
    // A send without text still traces four arguments, the last one empty, and with ToClipboard it
    // sets the clipboard to an empty string.
    std::string text = shared->extra(AndroidIntent::k_extra_text).value_or("");
    m_trace->write("share.start", {shared->action(), shared->type(), shared->package(), text});
    if (m_shares == Shares::ToClipboard) Platform::clipboard().set_text(text);
  } else {
    m_trace->write("activity.start", {intent.action(), intent.package()});
  }
}

void TracedAndroidBridge::print(const std::filesystem::path& image, std::string_view job_title) {
  log_info("print: headless run; not printing '{}'", image.string());
  // Only the file name is traced, so the line does not depend on the image's directory.
  m_trace->write("print.start", {image.filename().string(), job_title});
}

} // namespace wb::host
