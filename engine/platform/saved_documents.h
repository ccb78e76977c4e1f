#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wb {

// Hands a document the app made to the user, outside the app's private files: on the desktop a
// file in the user's documents folder, in a browser a download.
class SavedDocuments {
public:
  struct Saved {
    std::string where; // the file's path, or the download's name
  };

  virtual ~SavedDocuments() = default;
  // Never replaces a document already there: a taken name gets " (2)", " (3)"... before its
  // extension. Nothing, with a log line, when it cannot be written.
  virtual std::optional<Saved> save(std::span<const std::uint8_t> bytes, std::string_view file_name) = 0;
};

// Saves into a folder: the desktop's documents folder, or a test's.
class FolderSavedDocuments final : public SavedDocuments {
public:
  explicit FolderSavedDocuments(std::filesystem::path folder) : m_folder(std::move(folder)) {}

  std::optional<Saved> save(std::span<const std::uint8_t> bytes, std::string_view file_name) override;
  const std::filesystem::path& folder() const { return m_folder; }

  // The user's documents folder by the XDG user-dirs rules: XDG_DOCUMENTS_DIR of
  // $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs), else ~/Documents.
  static std::filesystem::path documents_folder();

private:
  std::filesystem::path m_folder;
};

} // namespace wb
