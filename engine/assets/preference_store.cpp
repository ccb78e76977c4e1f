#include "engine/assets/preference_store.h"

#include "engine/assets/preference_codec.h"
#include "engine/core/log.h"
#include "engine/platform/private_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace wb {

namespace {

std::optional<std::string> read_file(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string contents;
  char piece[16 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      return got == 0 ? std::optional(std::move(contents)) : std::nullopt;
    }
    contents.append(piece, static_cast<size_t>(got));
  }
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path directory) : m_file(std::move(directory) / k_file_name) {
  remove_leftover_temporaries();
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

void PreferenceStore::set(std::string_view key, PreferenceValue value) {
  auto found = m_values.find(key);
  if (found != m_values.end()) {
    if (found->second == value) return;
    found->second = std::move(value);
  } else {
    m_values.emplace(std::string(key), std::move(value));
  }
  m_dirty = true;
}

bool PreferenceStore::has_key(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void PreferenceStore::delete_key(std::string_view key) {
  auto found = m_values.find(key);
  if (found == m_values.end()) return;
  m_values.erase(found);
  m_dirty = true;
}

Result<void> PreferenceStore::save() {
  if (!m_dirty) return {};
  WB_TRY(write_private_file(m_file, PreferenceCodec::encode(m_values)));
  m_dirty = false;
  return {};
}

void PreferenceStore::load() {
  std::error_code error;
  if (!std::filesystem::exists(m_file, error)) {
    if (error) log_error("preferences: cannot look for '{}': {}", m_file.string(), error.message());
    return; // the first start: nothing saved yet
  }
  auto contents = read_file(m_file);
  if (!contents) return move_aside("cannot be read");
  auto values = PreferenceCodec::decode(*contents);
  if (!values) return move_aside("is damaged");
  m_values = std::move(*values);
}

void PreferenceStore::move_aside(std::string_view reason) {
  std::filesystem::path aside = m_file;
  aside += k_corrupt_suffix;
  if (::rename(m_file.c_str(), aside.c_str()) == 0) {
    log_error("preferences: '{}' {}; moved it to '{}' and started empty", m_file.string(), reason, aside.string());
  } else {
    log_error("preferences: '{}' {} and cannot be moved aside ({}); started empty", m_file.string(), reason,
              std::strerror(errno));
  }
}

// A crash during a save can leave a temporary file behind; it never holds anything the store
// still needs, since the file it was meant to replace is whole.
void PreferenceStore::remove_leftover_temporaries() const {
  std::string prefix = m_file.filename().string() + std::string(k_temporary_file_infix);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(m_file.parent_path(), error)) {
    if (entry.path().filename().string().starts_with(prefix)) std::filesystem::remove(entry.path(), error);
  }
}

} // namespace wb
