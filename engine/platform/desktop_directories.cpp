/*
 * Works out where the app keeps its data and creates that directory on construction. The order of
 * choice is the override in the settings, XDG_DATA_HOME, the home directory and last the working
 * directory. A failed creation is only logged, so a constructed object does not prove that the
 * directory exists.
 */
#include "engine/platform/desktop_directories.h"

#include "engine/core/log.h"
#include "engine/platform/private_files.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace wb {

namespace {

// An empty HOME counts as unset; the user database is asked next, and an empty path means neither
// had an answer.
std::filesystem::path home_directory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return {};
}

} // namespace

DesktopDirectories::DesktopDirectories(Settings settings)
    : m_data_directory(settings.data_directory_override.value_or(default_data_directory())),
      m_content_directory(std::move(settings.content_directory)) {
  if (auto created = create_private_directory(m_data_directory); !created) {
    log_error("data directory: {}", created.error().text());
  }
}

std::filesystem::path DesktopDirectories::default_data_directory() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (auto home = home_directory(); !home.empty()) {
    base = home / ".local" / "share";
  } else {
    log_warning("data directory: neither XDG_DATA_HOME nor HOME is set; using the working directory");
    base = std::filesystem::current_path();
  }
  return base / k_app_directory_name;
}

} // namespace wb
