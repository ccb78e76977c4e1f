#pragma once

#include "engine/assets/preference_values.h"
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace wb {

// The app's key-value store of integers and texts, kept in one file of the private data
// directory and loaded when the store is made. Writes stay in memory until save(), which
// replaces the file atomically (see write_private_file): a crash at any moment leaves the last
// saved file whole. A file that cannot be read or is damaged, or a directory, FIFO or device in
// its place (never opened, so that it cannot block), is moved aside under the first of the
// names "<name>.corrupt", "<name>.corrupt-2", ... not yet taken, reported in the log, and the
// store starts empty.
//
// The file is named "preferences.wb-store": child documents are a name of letters, digits and
// spaces followed by ".xml", so a name with a '-' and another extension can never be one of them.
class PreferenceStore {
public:
  static constexpr std::string_view k_file_name = "preferences.wb-store";
  static constexpr std::string_view k_corrupt_suffix = ".corrupt";

  explicit PreferenceStore(std::filesystem::path directory);
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The stored value, or default_value when the key is absent or holds the other type.
  std::int32_t get_int(std::string_view key, std::int32_t default_value) const;
  std::string get_text(std::string_view key, std::string_view default_value) const;
  // A key holds one value: writing an integer to a text's key replaces the text, and so on.
  void set_int(std::string_view key, std::int32_t value);
  void set_text(std::string_view key, std::string_view value);
  bool has_key(std::string_view key) const;
  void delete_key(std::string_view key);

  // Writes every change to the file now; does nothing when nothing changed since the last save.
  // On failure the changes are kept in memory for the next save, the old file stays as it was
  // and the result says why.
  Result<void> save();
  bool has_unsaved_changes() const { return m_dirty; }
  // Counts every change made (a write of the value already held is none), saved or not.
  std::uint64_t change_count() const { return m_changes; }
  const std::filesystem::path& file_path() const { return m_file; }

private:
  void set(std::string_view key, PreferenceValue value);
  void load();
  void move_aside(std::string_view reason);

  std::filesystem::path m_file;
  PreferenceValues m_values;
  bool m_dirty = false;
  std::uint64_t m_changes = 0;
};

} // namespace wb
