/*
 * Turns a list of named files into a zip archive. Entries are checked before libzip is opened,
 * then added to an archive at a temporary path, which is renamed over the output once it has
 * closed successfully. Until that rename the output path is not touched, so failures before it
 * leave an earlier bundle in place.
 */
#include "tools/bundle_pack/bundle_writer.h"

#include "tools/common/tab_rows.h"

#include <ctime>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <zip.h>

namespace wb::tools {

namespace {

constexpr std::time_t k_entry_time = 946728000; // 2000-01-01 12:00 UTC

std::string zip_message(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

void check_entries(const std::vector<BundleEntry>& entries) {
  // libzip writes no file at all for an empty archive.
  if (entries.empty()) throw std::runtime_error("nothing to pack");
  std::set<std::string> names;
  // Names must be unique across the whole vector, which may join several lists.
  for (const auto& entry : entries) {
    if (!names.insert(entry.asset_name).second)
      throw std::runtime_error("asset \"" + entry.asset_name + "\" is listed twice");
    std::error_code error;
    const auto size = std::filesystem::file_size(entry.file, error);
    // Test the error before the size: a failed file_size returns the largest possible value, not
    // zero, so a missing file would pass the empty check.
    if (error) throw std::runtime_error(entry.file + ": " + error.message());
    if (size == 0) throw std::runtime_error(entry.file + ": empty asset \"" + entry.asset_name + "\"");
  }
}

void add_entry(zip_t* archive, const BundleEntry& entry) {
  // Start 0 and length -1 select the whole file.
  zip_source_t* source = zip_source_file(archive, entry.file.c_str(), 0, -1);
  if (!source) throw std::runtime_error(entry.file + ": " + zip_message(archive));
  const zip_int64_t index = zip_file_add(archive, entry.asset_name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add takes ownership of the source only on success, so it is freed here and must not
    // be freed after this branch.
    zip_source_free(source);
    throw std::runtime_error("cannot add \"" + entry.asset_name + "\": " + zip_message(archive));
  }
  // A fixed time instead of the file's keeps the same assets making the same bundle.
  if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), k_entry_time, 0) != 0)
    throw std::runtime_error("cannot date \"" + entry.asset_name + "\": " + zip_message(archive));
  // PNG and Vorbis data are compressed already; stored entries load without inflating.
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)
    throw std::runtime_error("cannot store \"" + entry.asset_name + "\": " + zip_message(archive));
}

} // namespace

std::vector<BundleEntry> read_bundle_list(const std::string& path) {
  std::vector<BundleEntry> entries;
  // The range-for keeps the returned rows alive for the whole loop, so their strings can be moved
  // out.
  for (auto& row : read_tab_rows(path, "bundle list")) entries.push_back({std::move(row.key), std::move(row.value)});
  return entries;
}

void write_bundle(const std::string& output, const std::vector<BundleEntry>& entries) {
  check_entries(entries);
  // A suffix on the full path keeps the partial file in the output's directory, so the rename
  // stays within one directory. ZIP_TRUNCATE discards the contents of a leftover partial file.
  std::string const partial = output + ".partial";
  int error_code = 0;
  zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error_code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, error_code);
    std::string const message = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error(partial + ": " + message);
  }
  try {
    for (const auto& entry : entries) add_entry(archive, entry);
  } catch (...) {
    zip_discard(archive);
    throw;
  }
  // zip_close writes the archive; only then do the sources' files get read.
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so copy its message before zip_discard frees it.
    std::string const message = zip_message(archive);
    zip_discard(archive);
    std::filesystem::remove(partial);
    throw std::runtime_error(output + ": " + message);
  }
  std::filesystem::rename(partial, output);
}

} // namespace wb::tools
