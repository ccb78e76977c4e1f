// Opens a content bundle as the word catalogue does and loads every asset in it (the first 64 by
// index) as a picture and as a sound. The names are listed with libzip here, since the bundle
// finds assets only by a name its caller already knows.

#include "engine/assets/content_bundle.h"
#include "engine/testing/fake_directories.h"
#include "fuzz/fuzz_scratch.h"

#include <zip.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using wb::fuzz::FuzzScratch;

constexpr zip_int64_t k_max_assets = 64;

const std::filesystem::path& bundle_file() {
  static wb::FakeDirectories s_directories;
  static const std::filesystem::path s_file = s_directories.root() / "common_images";
  return s_file;
}

std::vector<std::string> names_in(const std::filesystem::path& file) {
  std::vector<std::string> names;
  int code = 0;
  std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(file.c_str(), ZIP_RDONLY, &code), &zip_discard);
  if (!archive) return names;
  zip_int64_t count = std::min(zip_get_num_entries(archive.get(), 0), k_max_assets);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  }
  return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzScratch::silence_log();
  bundle_file();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& file = bundle_file();
  FuzzScratch::write_file(file, FuzzScratch::text_of(data, size));
  wb::Result<wb::ContentBundle> bundle = wb::ContentBundle::open(file);
  if (!bundle) return 0;
  for (const std::string& name : names_in(file)) {
    (void)bundle.value().load_picture(name);
    (void)bundle.value().load_sound(name);
  }
  return 0;
}
