#pragma once

#include "engine/platform/link_opener.h"

#include <string>
#include <vector>

namespace wb {

// Link opener for tests: records every link in the order it was opened.
class FakeLinkOpener final : public LinkOpener {
public:
  void open_link(std::string_view url) override { m_opened.emplace_back(url); }
  const std::vector<std::string>& opened() const { return m_opened; }

private:
  std::vector<std::string> m_opened;
};

} // namespace wb
