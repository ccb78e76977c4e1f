/*
 * Writes a finished document into a folder under a name not yet taken there. documents_folder
 * works out the user's own folder from the environment and the desktop's user-dirs file, and save
 * works in whichever folder the object was made with. It tries the plain name, then numbered ones,
 * and lets the exclusive open decide which is free. The caller gets a path only after every byte
 * was written and synced; otherwise an error is logged and nothing is returned.
 */
#include "engine/platform/saved_documents.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace wb {

namespace {

std::filesystem::path home() {
  const char* value = std::getenv("HOME");
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs file: a quoted path that may start with $HOME/.
std::optional<std::filesystem::path> documents_entry(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    // Comment lines start with '#', so they fail this test too. The first line that matches
    // decides: a malformed value ends the search and the caller falls back to its default.
    if (!line.starts_with(key)) continue;
    std::string value = line.substr(key.size());
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    // Six characters are cut, slash included: "$HOME/Papers" leaves "Papers". With the slash kept,
    // the right side would be absolute and operator/ would drop the home folder.
    if (value.starts_with("$HOME/")) return home() / value.substr(6);
    if (value.starts_with("/")) return std::filesystem::path(value);
    return std::nullopt;
  }
  return std::nullopt;
}

std::string numbered(std::string_view file_name, int n) {
  if (n == 1) return std::string(file_name);
  // Only the last dot counts: "a.b.pdf" with n = 2 becomes "a.b (2).pdf". Without a dot the number
  // goes at the end.
  const size_t dot = file_name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? file_name : file_name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : file_name.substr(dot);
  return std::string(stem) + " (" + std::to_string(n) + ")" + std::string(extension);
}

} // namespace

std::filesystem::path FolderSavedDocuments::documents_folder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config_home =
      config && *config && config[0] == '/' ? std::filesystem::path(config) : home() / ".config";
  if (std::optional<std::filesystem::path> entry = documents_entry(config_home / "user-dirs.dirs")) return *entry;
  return home() / "Documents";
}

std::optional<SavedDocuments::Saved> FolderSavedDocuments::save(std::span<const std::uint8_t> bytes,
                                                                std::string_view file_name) {
  std::error_code error;
  // The error is not looked at here: if the folder could not be made, the open below fails and
  // logs the reason.
  std::filesystem::create_directories(m_folder, error);
  for (int n = 1; n < 1000; ++n) {
    const std::filesystem::path path = m_folder / numbered(file_name, n);
    // Made only if no file of that name exists: a document of the user's is never replaced.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name moves on to the next number; any other failure ends the save.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      log_error("save: cannot make '{}': {}", path.string(), std::strerror(errno));
      return std::nullopt;
    }
    size_t written = 0;
    while (written < bytes.size()) {
      // write may take fewer bytes than asked, so each round goes on from what is already written.
      const ssize_t n_written = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n_written < 0 && errno == EINTR) continue;
      if (n_written <= 0) break;
      written += static_cast<size_t>(n_written);
    }
    // fsync can still report a disk error after every write succeeded.
    const bool whole = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!whole) {
      log_error("save: '{}' could not be written whole; it is removed", path.string());
      std::filesystem::remove(path, error);
      return std::nullopt;
    }
    log_info("save: '{}'", path.string());
    return Saved{path.string()};
  }
  log_error("save: no free name for '{}' in '{}'", file_name, m_folder.string());
  return std::nullopt;
}

} // namespace wb
