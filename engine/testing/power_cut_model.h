#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

// What the disk holds for certain, as against what the page cache shows, for the files a test
// watches through FaultyFileOperations: a file's bytes count once the file was synced, and the
// creation, renaming or removal of a name once its directory was synced afterwards. A power cut
// keeps all of that; of what came later it may keep the first few name changes, in their order,
// and none, some or all of each file's unsynced bytes. cut_power() rewrites the watched files as
// one such cut leaves them. Files the model has not seen are taken to be on the disk as they are.
class PowerCutModel {
public:
  enum class UnsyncedBytes { Lost, Torn, Kept };

  // Before a call changes what `path` names: what it holds now is taken as synced.
  void remember(const std::filesystem::path& path);
  void created(const std::filesystem::path& path, int fd);
  void wrote(int fd, std::string_view bytes);
  void synced(int fd);
  void closed(int fd);
  void renamed(const std::filesystem::path& from, const std::filesystem::path& to);
  void removed(const std::filesystem::path& path);
  void opened_directory(const std::filesystem::path& path, int fd);

  // Name changes made since their directory was last synced.
  size_t pending_name_changes() const { return m_pending.size(); }
  // Whether some watched file holds bytes that were not synced.
  bool has_unsynced_bytes() const;
  // Every contents a name was given by a rename so far, in order: the versions a save wrote.
  const std::vector<std::pair<std::filesystem::path, std::string>>& versions() const { return m_versions; }
  // Rewrites the watched files as a power cut now could leave them: of the pending name changes
  // the first `kept_name_changes` survive, and each file keeps its synced bytes and, of the rest,
  // none (Lost), the first half (Torn) or all (Kept).
  void cut_power(size_t kept_name_changes, UnsyncedBytes unsynced) const;

private:
  struct Contents {
    std::string bytes;
    size_t synced = 0;
  };
  // Which contents each watched name holds; nothing when the name does not exist.
  using Names = std::map<std::filesystem::path, std::optional<size_t>>;
  struct NameChange {
    std::filesystem::path from; // empty for a creation
    std::filesystem::path to;   // empty for a removal
    size_t contents = 0;        // of a creation
  };
  static void apply(const NameChange& change, Names& names);
  size_t watch_new(std::string bytes, size_t synced);

  std::vector<Contents> m_contents;
  Names m_durable;
  Names m_current;
  std::vector<NameChange> m_pending;
  std::vector<std::pair<std::filesystem::path, std::string>> m_versions;
  std::map<int, size_t> m_open_files;
  std::map<int, std::filesystem::path> m_open_directories;
};

} // namespace wb
