#pragma once

#include "engine/platform/directories.h"

#include <optional>

namespace wb {

// The desktop's directories. The data directory follows the XDG base directory rules
// ($XDG_DATA_HOME/wordbloom, else $HOME/.local/share/wordbloom) unless the command line named
// another; it is created with mode 0700 when the service is made. The content directory is a
// setting of the host.
class DesktopDirectories final : public Directories {
public:
  static constexpr std::string_view k_app_directory_name = "wordbloom";

  struct Settings {
    std::optional<std::filesystem::path> data_directory_override;
    std::filesystem::path content_directory = "content";
  };

  explicit DesktopDirectories(Settings settings);
  std::filesystem::path data_directory() const override { return m_data_directory; }
  std::filesystem::path content_directory() const override { return m_content_directory; }

  // The default data directory for the current environment; relative XDG_DATA_HOME values are
  // ignored, as the XDG rules ask.
  static std::filesystem::path default_data_directory();

private:
  std::filesystem::path m_data_directory;
  std::filesystem::path m_content_directory;
};

} // namespace wb
