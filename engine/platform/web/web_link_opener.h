#pragma once

#include "engine/platform/link_opener.h"

namespace wb {

// Opens http and https links in a new tab of the browser, with no hold on the page that opened it;
// any other link (a store's own scheme, a file) is refused with a log line.
class WebLinkOpener final : public LinkOpener {
public:
  void open_link(std::string_view url) override;
  static bool is_web_link(std::string_view url);
};

} // namespace wb
