/*
 * Turns a slash-separated resource name into a file below the root and reads it whole as text,
 * picture or sound. The loaders go through locate, which checks the name and tries the extensions,
 * and then through read_bytes. Pictures and sounds are looked up in their map first and entered
 * only once their bytes were accepted, so a failed load is tried again on the next request.
 */
#include "engine/assets/resource_folder.h"

#include "engine/core/log.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace wb {

namespace {

// A resource name stays below the root: no absolute path, no "..", no empty piece.
bool is_safe_relative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: "ui/" has size 3, the
  // second round starts at 3, finds an empty piece and refuses. For "ui" start becomes 3, past the
  // size of 2, and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view piece = path.substr(start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return false;
    start = end + 1;
  }
  return true;
}

// An empty file gives an empty vector; nothing is returned only when opening or reading fails.
std::optional<std::vector<std::uint8_t>> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// An asset is unused when the cache holds the only handle to its bytes.
template <class Asset> size_t drop_unused(std::map<std::string, Asset, std::less<>>& cache) {
  return std::erase_if(cache, [](const auto& entry) { return entry.second.shared_bytes().use_count() <= 1; });
}

} // namespace

ResourceFolder::ResourceFolder(std::filesystem::path root) : m_root(std::move(root)) {}

std::optional<std::filesystem::path> ResourceFolder::locate(std::string_view path,
                                                            std::initializer_list<std::string_view> extensions) const {
  if (!is_safe_relative(path)) {
    log_warning("resource folder: refused path '{}'", path);
    return std::nullopt;
  }
  for (std::string_view ext : extensions) {
    // The extension is appended, not substituted, so a dot in the name survives: "ui/panel.v2" is
    // looked for as "ui/panel.v2.png".
    std::filesystem::path file = m_root / (std::string(path) + std::string(ext));
    // With an error code, a probe that fails counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::string ResourceFolder::display_name(const std::filesystem::path& file) const {
  // Works on the path text alone, without touching the disk, and gives forward slashes on every
  // platform.
  return file.lexically_relative(m_root).generic_string();
}

std::optional<std::string> ResourceFolder::load_text(std::string_view path) const {
  auto file = locate(path, {".xml", ".txt"});
  if (!file) {
    log_warning("resource folder: no text document '{}'", path);
    return std::nullopt;
  }
  auto bytes = read_bytes(*file);
  if (!bytes) {
    log_warning("resource folder: cannot read '{}'", display_name(*file));
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

Picture ResourceFolder::load_picture(std::string_view path) {
  if (auto it = m_pictures.find(path); it != m_pictures.end()) return it->second;
  auto file = locate(path, {".png"});
  auto bytes = file ? read_bytes(*file) : std::nullopt;
  // A missing file, a failed read and rejected bytes all end as an empty optional here, so one
  // branch below handles the three.
  std::optional<Picture> picture = bytes ? Picture::from_png(std::string(path), std::move(*bytes)) : std::nullopt;
  if (!picture) {
    log_warning("resource folder: no picture '{}'{}", path, file ? " (not a readable PNG)" : "");
    return {};
  }
  return m_pictures.emplace(std::string(path), std::move(*picture)).first->second;
}

SoundClip ResourceFolder::load_sound(std::string_view path) {
  if (auto it = m_sounds.find(path); it != m_sounds.end()) return it->second;
  // The order is a preference: click.ogg wins when click.wav lies beside it.
  auto file = locate(path, {".ogg", ".wav", ".mp3"});
  auto bytes = file ? read_bytes(*file) : std::nullopt;
  std::optional<SoundClip> clip = bytes ? SoundClip::from_bytes(std::string(path), std::move(*bytes)) : std::nullopt;
  if (!clip) {
    log_warning("resource folder: no sound '{}'", path);
    return {};
  }
  return m_sounds.emplace(std::string(path), std::move(*clip)).first->second;
}

size_t ResourceFolder::unload_unused() { return drop_unused(m_pictures) + drop_unused(m_sounds); }

} // namespace wb
