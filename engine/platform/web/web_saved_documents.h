#pragma once

#include "engine/platform/saved_documents.h"

namespace wb {

// A browser's saved document is a download: the browser puts it in its downloads folder (and
// numbers a name already taken there itself). Nothing, with a log line, where there is no page.
class WebSavedDocuments final : public SavedDocuments {
public:
  // Where the browser puts a download, as the app names it to the user.
  static constexpr std::string_view k_downloads_folder = "Downloads";

  std::optional<Saved> save(std::span<const std::uint8_t> bytes, std::string_view file_name) override;
};

} // namespace wb
