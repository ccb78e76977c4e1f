/*
 * Keeps the preferences in an in-memory map that the constructor fills from the file and that
 * getters and setters then work on alone. Setters and deletion mark the map dirty and count the
 * change, and save() encodes the whole map and writes it only when it is dirty. Loading sets
 * neither the mark nor the count, so a store that started empty writes no file until something
 * changes.
 */
#include "engine/assets/preference_store.h"

#include "engine/assets/preference_codec.h"
#include "engine/core/log.h"
#include "engine/platform/data_files.h"
#include "engine/platform/private_files.h"

namespace wb {

PreferenceStore::PreferenceStore(std::filesystem::path directory) : m_file(std::move(directory) / k_file_name) {
  // A crash during a save can leave a temporary file behind; it never holds anything the store
  // still needs, since the file it was meant to replace is whole.
  remove_leftover_temporaries(m_file);
  load();
}

std::int32_t PreferenceStore::get_int(std::string_view key, std::int32_t default_value) const {
  auto found = m_values.find(key);
  if (found == m_values.end()) return default_value;
  const auto* number = std::get_if<std::int32_t>(&found->second);
  return number ? *number : default_value;
}

std::string PreferenceStore::get_text(std::string_view key, std::string_view default_value) const {
  auto found = m_values.find(key);
  if (found == m_values.end()) return std::string(default_value);
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : std::string(default_value);
}

void PreferenceStore::set_int(std::string_view key, std::int32_t value) { set(key, value); }
void PreferenceStore::set_text(std::string_view key, std::string_view value) { set(key, std::string(value)); }

// Both setters end here. Variants compare by type before value, so integer 1 over text "1" is a
// change, while 1 over 1 is not. From a stored 4, writing 5 and then 4 counts two changes and
// leaves the store dirty.
void PreferenceStore::set(std::string_view key, PreferenceValue value) {
  auto found = m_values.find(key);
  if (found != m_values.end()) {
    if (found->second == value) return;
    found->second = std::move(value);
  } else {
    m_values.emplace(std::string(key), std::move(value));
  }
  m_dirty = true;
  ++m_changes;
}

bool PreferenceStore::has_key(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void PreferenceStore::delete_key(std::string_view key) {
  auto found = m_values.find(key);
  if (found == m_values.end()) return;
  m_values.erase(found);
  m_dirty = true;
  ++m_changes;
}

Result<void> PreferenceStore::save() {
  if (!m_dirty) return {};
  WB_TRY(write_private_file(m_file, PreferenceCodec::encode(m_values)));
  // Reached only once the write has succeeded, so a failed save stays dirty and the next call
  // writes everything again.
  m_dirty = false;
  return {};
}

void PreferenceStore::load() {
  Result<std::string> read = read_data_file(m_file);
  if (!read) {
    switch (read.error().kind) {
    case ErrorKind::Missing: return; // the first start: nothing saved yet
    case ErrorKind::NotRegular: return move_aside("is not a regular file");
    case ErrorKind::TooLarge:
    case ErrorKind::Other: return move_aside("cannot be read");
    }
  }
  auto values = PreferenceCodec::decode(read.value());
  if (!values) return move_aside("is damaged");
  // Values are taken over only after the whole text has decoded, never in part.
  m_values = std::move(*values);
}

void PreferenceStore::move_aside(std::string_view reason) {
  // The wb:: is needed: this method's own name hides the free function.
  Result<std::filesystem::path> aside = wb::move_aside(m_file, k_corrupt_suffix);
  if (aside) {
    log_error("preferences: '{}' {}; moved it to '{}' and started empty", m_file.string(), reason,
              aside.value().string());
  } else {
    log_error("preferences: '{}' {} and cannot be moved aside ({}); started empty", m_file.string(), reason,
              aside.error().text());
  }
}

} // namespace wb
