#pragma once

#include "engine/platform/link_opener.h"

#include <string>
#include <vector>

namespace wb {

// Link opener for tests: records every link in the order it was opened. It stands for a phone,
// whose store opens its own links, unless a test says otherwise.
class FakeLinkOpener final : public LinkOpener {
public:
  void open_link(std::string_view url) override { m_opened.emplace_back(url); }
  const std::vector<std::string>& opened() const { return m_opened; }

  bool opens_store_app_links() const override { return m_store_app_links; }
  void set_opens_store_app_links(bool on) { m_store_app_links = on; }

private:
  std::vector<std::string> m_opened;
  bool m_store_app_links = true;
};

} // namespace wb
