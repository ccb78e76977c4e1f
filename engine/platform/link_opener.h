#pragma once

#include <string_view>

namespace wb {

// Opens a link (a web page, a store page) in whatever the system uses for it. Returns at once;
// the app never learns whether the link was followed.
class LinkOpener {
public:
  virtual ~LinkOpener() = default;
  virtual void open_link(std::string_view url) = 0;

  // Whether an app store's own links ("market://...") reach the store here, as on a phone. Where
  // nothing handles them (a desktop, a browser), the app links to the store's web page instead.
  virtual bool opens_store_app_links() const = 0;
};

} // namespace wb
