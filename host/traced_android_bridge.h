#pragma once

#include "engine/platform/android_bridge.h"
#include "host/trace_writer.h"

#include <set>
#include <string>
#include <vector>

namespace wb::host {

// The Android side during a headless run. The packages it is given count as installed (none
// unless the run names some); started intents and print requests are traced instead of reaching
// the desktop (no clipboard change, no printer):
//   share.start ACTION TYPE PACKAGE TEXT   for a send intent, or a chooser around one (its target)
//   activity.start ACTION PACKAGE          for any other intent
//   print.start FILE TITLE
class TracedAndroidBridge final : public AndroidBridge {
public:
  explicit TracedAndroidBridge(TraceWriter& trace, std::vector<std::string> installed_packages = {})
      : m_trace(&trace), m_installed(installed_packages.begin(), installed_packages.end()) {}

  std::optional<AndroidIntent> launch_intent_for_package(std::string_view package) override;
  void start_activity(const AndroidIntent& intent) override;
  void print(const std::filesystem::path& image, std::string_view job_title) override;

private:
  TraceWriter* m_trace;
  std::set<std::string, std::less<>> m_installed;
};

} // namespace wb::host
