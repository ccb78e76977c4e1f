#pragma once

#include "engine/platform/saved_documents.h"
#include "host/trace_writer.h"

#include <filesystem>
#include <memory>

namespace wb::host {

// The headless runner's saved documents: kept where the service it was given keeps them, each
// traced by its file name ("document.saved NAME").
class TracedSavedDocuments final : public SavedDocuments {
public:
  TracedSavedDocuments(TraceWriter& trace, std::unique_ptr<SavedDocuments> saved)
      : m_trace(&trace), m_saved(std::move(saved)) {}

  std::optional<Saved> save(std::span<const std::uint8_t> bytes, std::string_view file_name) override {
    std::optional<Saved> saved = m_saved->save(bytes, file_name);
    if (saved) m_trace->write("document.saved", {std::filesystem::path(saved->where).filename().string()});
    return saved;
  }

private:
  TraceWriter* m_trace;
  std::unique_ptr<SavedDocuments> m_saved;
};

} // namespace wb::host
