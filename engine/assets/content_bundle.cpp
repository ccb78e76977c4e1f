#include "engine/assets/content_bundle.h"

#include "engine/core/format.h"

#include <array>
#include <zip.h>

namespace wb {

namespace {

std::string open_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Loads are read in pieces of this size, so that a lying entry is stopped soon after it passes
// what it declared, long before it could fill memory.
constexpr size_t k_read_piece = 64 * 1024;

} // namespace

void ContentBundle::ArchiveCloser::operator()(struct zip* archive) const { zip_discard(archive); }

Result<ContentBundle> ContentBundle::open(const std::filesystem::path& file, BundleLimits limits) {
  ContentBundle bundle;
  bundle.m_path = file;
  bundle.m_limits = limits;
  int code = 0;
  // No whole-archive consistency pass at open: it reads every entry's local header and made the
  // app's start wait tens of milliseconds per bundle. A lying entry is caught where it matters, by
  // counting the bytes as it is read (read_entry).
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(file.c_str(), ZIP_RDONLY, &code));
  if (!archive) return bundle.failure_of(format("cannot open: {}", open_error_text(code)));
  zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
  if (entries < 0 || static_cast<std::uint64_t>(entries) > limits.max_entries)
    return bundle.failure_of(format("refused: {} entries (at most {} allowed)", entries, limits.max_entries));
  bundle.m_entry_count = static_cast<std::uint64_t>(entries);
  bundle.m_archive = std::move(archive);
  return bundle;
}

std::optional<std::uint64_t> ContentBundle::locate(std::string_view asset_name) const {
  // A NUL inside the name would end the lookup early and find another asset.
  if (!m_archive || asset_name.empty() || asset_name.find('\0') != std::string_view::npos) return std::nullopt;
  zip_int64_t index = zip_name_locate(m_archive.get(), std::string(asset_name).c_str(), 0);
  if (index < 0) return std::nullopt;
  return static_cast<std::uint64_t>(index);
}

Result<std::vector<std::uint8_t>> ContentBundle::load_bytes(std::string_view asset_name) const {
  if (!m_archive) return failure_of(format("no asset '{}': the bundle is not open", asset_name));
  auto index = locate(asset_name);
  if (!index) return failure_of(format("no asset '{}'", asset_name));
  return read_entry(*index, asset_name);
}

Result<std::vector<std::uint8_t>> ContentBundle::read_entry(std::uint64_t index, std::string_view asset_name) const {
  auto refuse = [&](std::string_view why) { return failure_of(format("asset '{}' refused: {}", asset_name, why)); };
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(m_archive.get(), index, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) {
    return refuse("its size is unknown");
  }
  if (info.size > m_limits.max_entry_bytes) {
    return refuse(format("{} bytes, more than the limit of {}", info.size, m_limits.max_entry_bytes));
  }
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(m_archive.get(), index, 0));
  if (!entry) return refuse(zip_strerror(m_archive.get()));

  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.size));
  std::array<std::uint8_t, k_read_piece> piece;
  for (;;) {
    zip_int64_t got = zip_fread(entry.get(), piece.data(), piece.size());
    if (got < 0) return refuse(zip_file_strerror(entry.get()));
    if (got == 0) break;
    // Counted here rather than trusted from the header: more bytes than declared is a lie.
    if (bytes.size() + static_cast<std::uint64_t>(got) > info.size) return refuse("more bytes than it declares");
    bytes.insert(bytes.end(), piece.begin(), piece.begin() + got);
  }
  if (bytes.size() != info.size) return refuse("fewer bytes than it declares");
  return bytes;
}

// Loads an asset and makes it into an asset type; make answers nothing when the bytes do not fit.
template <class Asset, class Make>
Result<Asset> ContentBundle::load_as(std::string_view asset_name, Make make, std::string_view unfit) const {
  WB_TRY_ASSIGN(std::vector<std::uint8_t> bytes, load_bytes(asset_name));
  std::optional<Asset> asset = make(std::string(asset_name), std::move(bytes));
  if (!asset) return failure_of(format("asset '{}' {}", asset_name, unfit));
  return std::move(*asset);
}

Result<Picture> ContentBundle::load_picture(std::string_view asset_name) const {
  return load_as<Picture>(asset_name, &Picture::from_png, "is not a usable PNG picture");
}

Result<SoundClip> ContentBundle::load_sound(std::string_view asset_name) const {
  return load_as<SoundClip>(asset_name, &SoundClip::from_bytes, "is not a usable sound");
}

} // namespace wb
