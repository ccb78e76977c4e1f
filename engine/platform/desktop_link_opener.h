#pragma once

#include "engine/platform/link_opener.h"
#include "engine/platform/process_launcher.h"

#include <optional>
#include <string>
#include <vector>

namespace wb {

// Hands links to the desktop's opener program ("xdg-open" unless told otherwise) as its single
// argument, never through a shell.
class DesktopLinkOpener final : public LinkOpener {
public:
  static constexpr std::string_view k_default_opener = "xdg-open";

  explicit DesktopLinkOpener(std::string opener = std::string(k_default_opener));
  void open_link(std::string_view url) override;
  // A desktop's opener has no handler for a store app's links.
  bool opens_store_app_links() const override { return false; }

  // The opener's command line for url, or nothing when the link is refused: an empty link, one
  // that begins with '-' (the opener would take it as an option) or one holding a NUL character
  // (it would be cut short there and open something else).
  static std::optional<std::vector<std::string>> command_line(std::string_view opener, std::string_view url);

private:
  std::string m_opener;
  ProcessLauncher m_launcher;
};

} // namespace wb
