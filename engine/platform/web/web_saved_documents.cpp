#include "engine/platform/web/web_saved_documents.h"

#include "engine/core/log.h"

#include <string>

// Hands the bytes to the browser as a download named name (host/web/page_library.js): 1 if the page
// started it, 0 where there is no page (Node).
extern "C" int wordbloom_download(const std::uint8_t* bytes, std::size_t size, const char* name);

namespace wb {

std::optional<SavedDocuments::Saved> WebSavedDocuments::save(std::span<const std::uint8_t> bytes,
                                                             std::string_view file_name) {
  // The name is the app's own (a title and ".pdf"); a folder in it would mean nothing to a download.
  const std::string name(file_name);
  if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
    log_error("save: '{}' is no file name; nothing downloaded", file_name);
    return std::nullopt;
  }
  if (!wordbloom_download(bytes.data(), bytes.size(), name.c_str())) {
    log_error("save: the browser took no download of '{}'", name);
    return std::nullopt;
  }
  log_info("save: '{}' downloaded ({} bytes)", name, bytes.size());
  return Saved{std::string(k_downloads_folder) + "/" + name};
}

} // namespace wb
