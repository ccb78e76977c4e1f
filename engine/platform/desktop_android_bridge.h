#pragma once

#include "engine/platform/android_bridge.h"
#include "engine/platform/clipboard.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wb {

// The Android side as a desktop plays it. The "device" has the packages a setting lists, each
// launchable. Sharing text puts the text on the clipboard, so that the user can paste it where
// they like; every started intent is logged. Printing hands an existing image file to the
// platform's printer, the one the app's own pages go to.
class DesktopAndroidBridge final : public AndroidBridge {
public:
  struct Settings {
    std::vector<std::string> installed_packages;
  };
  // The clipboard is looked up at each share, so that a host may replace it at any time.
  using ClipboardSource = std::function<Clipboard&()>;

  DesktopAndroidBridge(Settings settings, ClipboardSource clipboard);

  std::optional<AndroidIntent> launch_intent_for_package(std::string_view package) override;
  void start_activity(const AndroidIntent& intent) override;
  void print(const std::filesystem::path& image, std::string_view job_title) override;
  bool shares_text_to_clipboard() const override { return true; }

  // Package identifiers from a setting's text: separated by commas or white space.
  static std::vector<std::string> parse_package_list(std::string_view text);

private:
  std::set<std::string, std::less<>> m_installed;
  ClipboardSource m_clipboard;
};

} // namespace wb
