#include "engine/platform/web/web_link_opener.h"

#include "engine/core/log.h"

#include <emscripten.h>
#include <string>

namespace wb {

namespace {

// Under Node (the headless scripts) there is no window: the link is only logged.
EM_JS(int, wordbloom_open_tab, (const char* url), {
  if (typeof window === 'undefined') return 0;
  return window.open(UTF8ToString(url), '_blank', 'noopener') !== undefined ? 1 : 0;
});

} // namespace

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
