#pragma once

#include "engine/platform/android_bridge.h"
#include "host/trace_writer.h"

#include <set>
#include <string>
#include <vector>

namespace wb::host {

// The Android side during a headless run. The packages it is given count as installed (none
// unless the run names some); started intents and print requests are traced instead of reaching
// the desktop (no printer):
//   share.start ACTION TYPE PACKAGE TEXT   for a send intent, or a chooser around one (its target)
//   activity.start ACTION PACKAGE          for any other intent
//   print.start FILE TITLE
// A run that plays the desktop also puts a shared text on the (in-memory) clipboard, as the
// desktop's stand-in does; otherwise the clipboard is left alone, as on a phone.
class TracedAndroidBridge final : public AndroidBridge {
public:
  enum class Shares { ToOtherApps, ToClipboard };

  explicit TracedAndroidBridge(TraceWriter& trace, std::vector<std::string> installed_packages = {},
                               Shares shares = Shares::ToOtherApps)
      : m_trace(&trace), m_installed(installed_packages.begin(), installed_packages.end()), m_shares(shares) {}

  std::optional<AndroidIntent> launch_intent_for_package(std::string_view package) override;
  void start_activity(const AndroidIntent& intent) override;
  void print(const std::filesystem::path& image, std::string_view job_title) override;
  bool shares_text_to_clipboard() const override { return m_shares == Shares::ToClipboard; }

private:
  TraceWriter* m_trace;
  std::set<std::string, std::less<>> m_installed;
  Shares m_shares;
};

} // namespace wb::host
