#pragma once

#include "engine/platform/link_opener.h"

namespace wb {

// Opens http and https links in a new tab of the browser, with no hold on the page that opened it;
// any other link (a store's own scheme, a file) is refused with a log line.
class WebLinkOpener final : public LinkOpener {
public:
  void open_link(std::string_view url) override;
  // A browser hands a store's own scheme to nothing: the store's web page is linked instead.
  bool opens_store_app_links() const override { return false; }
  static bool is_web_link(std::string_view url);
};

} // namespace wb
