/*
 * Keeps two maps from names to contents, one as the running system sees them and one as the disk
 * holds them for certain, with a queue of the name changes not yet certain. Syncing a directory
 * replays its queued changes onto the durable map. A cut starts from a copy of that map, replays
 * the first queued changes and writes the outcome over the real files. Maps and descriptors refer
 * to contents by index, so bytes written after a rename still reach the right file.
 */
#include "engine/testing/power_cut_model.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace wb {

size_t PowerCutModel::watch_new(std::string bytes, size_t synced) {
  m_contents.push_back(Contents{std::move(bytes), synced});
  return m_contents.size() - 1;
}

void PowerCutModel::remember(const std::filesystem::path& path) {
  // Reading a watched name again would count its unsynced bytes as synced.
  if (m_current.contains(path)) return;
  std::optional<size_t> held;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t size = bytes.size();
    held = watch_new(std::move(bytes), size);
  }
  m_current[path] = held;
  m_durable[path] = held;
}

void PowerCutModel::created(const std::filesystem::path& path, int fd) {
  // The name was free (the call creates exclusively), so a cut before the directory sync loses it.
  m_durable.try_emplace(path, std::nullopt);
  NameChange change{{}, path, watch_new({}, 0)};
  apply(change, m_current);
  m_pending.push_back(change);
  m_open_files[fd] = change.contents;
}

void PowerCutModel::wrote(int fd, std::string_view bytes) {
  if (auto file = m_open_files.find(fd); file != m_open_files.end()) m_contents[file->second].bytes.append(bytes);
}

void PowerCutModel::synced(int fd) {
  if (auto file = m_open_files.find(fd); file != m_open_files.end()) {
    Contents& contents = m_contents[file->second];
    contents.synced = contents.bytes.size();
    return;
  }
  auto directory = m_open_directories.find(fd);
  if (directory == m_open_directories.end()) return;
  // The directory's own name changes are now on the disk; those of other directories still wait.
  auto in_directory = [&](const NameChange& change) {
    // A rename belongs to the directory of its target. Paths are compared as written, so the
    // directory must have been opened under the same spelling as the names in it.
    const std::filesystem::path& name = change.to.empty() ? change.from : change.to;
    return name.parent_path() == directory->second;
  };
  // Changes are replayed in queue order, because a rename moves the entry that an earlier creation
  // made, and before they are erased.
  for (const NameChange& change : m_pending)
    if (in_directory(change)) apply(change, m_durable);
  std::erase_if(m_pending, in_directory);
}

void PowerCutModel::closed(int fd) {
  m_open_files.erase(fd);
  m_open_directories.erase(fd);
}

void PowerCutModel::renamed(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The bytes are copied here, so later writes to the file do not alter the recorded version.
  if (std::optional<size_t> held = m_current[from]) m_versions.emplace_back(to, m_contents[*held].bytes);
  NameChange change{from, to, 0};
  apply(change, m_current);
  m_pending.push_back(change);
}

void PowerCutModel::removed(const std::filesystem::path& path) {
  NameChange change{path, {}, 0};
  apply(change, m_current);
  m_pending.push_back(change);
}

void PowerCutModel::opened_directory(const std::filesystem::path& path, int fd) { m_open_directories[fd] = path; }

void PowerCutModel::apply(const NameChange& change, Names& names) {
  if (change.from.empty()) {
    names[change.to] = change.contents;
  } else if (change.to.empty()) {
    names[change.from] = std::nullopt;
  } else {
    // Clearing the source before setting the target lets a name renamed to itself keep its
    // contents.
    std::optional<size_t> moved = names[change.from];
    names[change.from] = std::nullopt;
    names[change.to] = moved;
  }
}

bool PowerCutModel::has_unsynced_bytes() const {
  return std::any_of(m_contents.begin(), m_contents.end(), [](const Contents& c) { return c.synced < c.bytes.size(); });
}

void PowerCutModel::cut_power(size_t kept_name_changes, UnsyncedBytes unsynced) const {
  Names names = m_durable;
  // With a creation and then a rename over an old file pending, 0 leaves only the old file, 1 adds
  // the new one under its first name, and 2 completes the rename.
  for (size_t i = 0; i < std::min(kept_name_changes, m_pending.size()); ++i) apply(m_pending[i], names);
  for (const auto& [path, held] : names) {
    std::error_code error;
    if (!held) {
      std::filesystem::remove(path, error);
      continue;
    }
    const Contents& contents = m_contents[*held];
    // Of 10 bytes with 4 synced, Lost keeps 4, Torn 4 + 6 / 2 = 7 and Kept 10.
    size_t unsynced_size = contents.bytes.size() - contents.synced;
    size_t kept = contents.synced + (unsynced == UnsyncedBytes::Kept   ? unsynced_size
                                     : unsynced == UnsyncedBytes::Torn ? unsynced_size / 2
                                                                       : 0);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.bytes.data(), static_cast<std::streamsize>(kept));
  }
}

} // namespace wb
