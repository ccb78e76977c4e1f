#include "engine/platform/web/web_link_opener.h"

#include "engine/core/log.h"

#include <string>

// Opens url in a new tab (host/web/page_library.js); under Node there is no tab to open.
extern "C" void wordbloom_open_tab(const char* url);

namespace wb {

bool WebLinkOpener::is_web_link(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return false;
  return url.starts_with("https://") || url.starts_with("http://");
}

void WebLinkOpener::open_link(std::string_view url) {
  if (!is_web_link(url)) {
    log_warning("link: '{}' is no http or https address; not opened", url);
    return;
  }
  log_info("link: opening '{}' in a new tab", url);
  wordbloom_open_tab(std::string(url).c_str());
}

} // namespace wb
