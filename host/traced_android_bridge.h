#pragma once

#include "engine/platform/android_bridge.h"
#include "host/trace_writer.h"

namespace wb::host {

// The Android side during a headless run. No package is installed; started intents and print
// requests are traced instead of reaching the desktop (no clipboard change, no printer):
//   share.start ACTION TYPE PACKAGE TEXT   for a send intent, or a chooser around one (its target)
//   activity.start ACTION PACKAGE          for any other intent
//   print.start FILE TITLE
class TracedAndroidBridge final : public AndroidBridge {
public:
  explicit TracedAndroidBridge(TraceWriter& trace) : m_trace(&trace) {}

  std::optional<AndroidIntent> launch_intent_for_package(std::string_view package) override;
  void start_activity(const AndroidIntent& intent) override;
  void print(const std::filesystem::path& image, std::string_view job_title) override;

private:
  TraceWriter* m_trace;
};

} // namespace wb::host
