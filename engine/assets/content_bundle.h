#pragma once

#include "engine/assets/bundle_limits.h"
#include "engine/assets/picture.h"
#include "engine/assets/sound_clip.h"
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct zip;

namespace wb {

// A read-only file of named assets (a zip archive). It is opened once and held open, so that a
// load costs one name lookup and the read of that one entry. Opening says why a file cannot be
// opened or breaks its limits; a default bundle, which an owner keeps in place of one that did not
// open, is invalid and yields nothing for every name. Loading never trusts the archive's headers:
// an entry larger than the limit, or one that inflates to more bytes than it declares, is refused.
// Every failure names the bundle's file and the asset.
class ContentBundle {
public:
  ContentBundle() = default; // invalid
  static Result<ContentBundle> open(const std::filesystem::path& file, BundleLimits limits = BundleLimits{});

  ContentBundle(ContentBundle&&) noexcept = default;
  ContentBundle& operator=(ContentBundle&&) noexcept = default;
  ~ContentBundle() = default;

  bool is_valid() const { return m_archive != nullptr; }
  const std::filesystem::path& path() const { return m_path; }
  std::uint64_t entry_count() const { return m_entry_count; }

  // The bytes of the asset named exactly asset_name (case-sensitive); a failure when the bundle is
  // invalid, has no such asset, or the entry is refused or unreadable.
  Result<std::vector<std::uint8_t>> load_bytes(std::string_view asset_name) const;
  // A failure as well when the asset is not a PNG, or is a picture or sound that Picture::from_png or
  // SoundClip::from_bytes refuses.
  Result<Picture> load_picture(std::string_view asset_name) const;
  Result<SoundClip> load_sound(std::string_view asset_name) const;

private:
  struct ArchiveCloser {
    void operator()(struct zip* archive) const;
  };
  std::optional<std::uint64_t> locate(std::string_view asset_name) const;
  Result<std::vector<std::uint8_t>> read_entry(std::uint64_t index, std::string_view asset_name) const;
  Error failure_of(std::string message) const { return Error{m_path.string(), 0, std::move(message)}; }
  template <class Asset, class Make>
  Result<Asset> load_as(std::string_view asset_name, Make make, std::string_view unfit) const;

  std::filesystem::path m_path;
  BundleLimits m_limits;
  std::uint64_t m_entry_count = 0;
  std::unique_ptr<struct zip, ArchiveCloser> m_archive;
};

} // namespace wb
