/*
 * Checks a link and starts the opener program with it; a refused link or a failed start shows only
 * in the log, as the caller gets no result.
 */
#include "engine/platform/desktop_link_opener.h"

#include "engine/core/log.h"

namespace wb {

DesktopLinkOpener::DesktopLinkOpener(std::string opener) : m_opener(std::move(opener)) {}

std::optional<std::vector<std::string>> DesktopLinkOpener::command_line(std::string_view opener, std::string_view url) {
  // The empty test comes first because front() on an empty view is undefined.
  if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) return std::nullopt;
  return std::vector<std::string>{std::string(opener), std::string(url)};
}

void DesktopLinkOpener::open_link(std::string_view url) {
  auto argv = command_line(m_opener, url);
  if (!argv) {
    log_warning("open link: refused '{}'", url);
    return;
  }
  log_info("open link: {}", url);
  if (Result<void> started = m_launcher.launch(*argv); !started) log_error("open link: {}", started.error().message);
}

} // namespace wb
