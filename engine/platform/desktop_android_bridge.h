#pragma once

#include "engine/platform/android_bridge.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/process_launcher.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wb {

// The Android side as a desktop plays it. The "device" has the packages a setting lists, each
// launchable. Sharing text puts the text on the clipboard, so that the user can paste it where
// they like; every started intent is logged. Printing hands an existing image file to the
// system's print command.
class DesktopAndroidBridge final : public AndroidBridge {
public:
  static constexpr std::string_view k_default_print_command = "lp";

  struct Settings {
    std::vector<std::string> installed_packages;
    std::string print_command = std::string(k_default_print_command);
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
  // The print command's line for an image: the job title as the value of -t and the image as an
  // absolute path, so that no file name can pass for an option.
  static std::vector<std::string> print_command_line(std::string_view command, const std::filesystem::path& image,
                                                     std::string_view job_title);

private:
  std::set<std::string, std::less<>> m_installed;
  std::string m_print_command;
  ClipboardSource m_clipboard;
  ProcessLauncher m_launcher;
};

} // namespace wb
