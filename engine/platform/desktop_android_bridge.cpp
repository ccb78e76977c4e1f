/*
 * Stands in for Android's intents and printing on a desktop. Starting an activity launches
 * nothing: it is logged, and a send intent's text goes to the clipboard. The package set is filled
 * at construction and only looked up afterwards, so a changed setting needs a new bridge.
 */
#include "engine/platform/desktop_android_bridge.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace wb {

DesktopAndroidBridge::DesktopAndroidBridge(Settings settings, ClipboardSource clipboard)
    : m_installed(settings.installed_packages.begin(), settings.installed_packages.end()),
      m_clipboard(std::move(clipboard)) {}

std::optional<AndroidIntent> DesktopAndroidBridge::launch_intent_for_package(std::string_view package) {
  if (!m_installed.contains(package)) return std::nullopt;
  return AndroidIntent::launch_intent(std::string(package));
}

void DesktopAndroidBridge::start_activity(const AndroidIntent& intent) {
  log_info("android: start activity {}", intent.describe());
  // A chooser intent wraps the one to be shared, so the action and the text are read from its
  // target when it has one.
  const AndroidIntent* shared = intent.chooser_target() ? intent.chooser_target() : &intent;
  if (shared->action() != AndroidIntent::k_action_send) return;
  if (auto text = shared->extra(AndroidIntent::k_extra_text)) {
    m_clipboard().set_text(*text);
    log_info("android: shared text copied to the clipboard");
  }
}

void DesktopAndroidBridge::print(const std::filesystem::path& image, std::string_view job_title) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(image, error)) {
    log_warning("print: no image file at '{}'", image.string());
    return;
  }
  log_info("print: '{}' as \"{}\"", image.string(), job_title);
  const Printer::Result result = Platform::printer().print_file(image, job_title);
  if (result.outcome == Printer::Outcome::NoPrinter) log_warning("print: no printer is set up");
}

std::vector<std::string> DesktopAndroidBridge::parse_package_list(std::string_view text) {
  std::vector<std::string> packages;
  auto is_separator = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t at = 0;
  // For "a, b" the first pass takes 0 to 1 and the second skips to 3 and takes "b". Separators at
  // the end leave end equal to at, so no empty name is added.
  while (at < text.size()) {
    while (at < text.size() && is_separator(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !is_separator(text[end])) ++end;
    if (end > at) packages.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return packages;
}

} // namespace wb
