#pragma once

#include "engine/platform/printer.h"

namespace wb::host {

// Prints through the desktop's print system: the default destination (or the first one there is)
// of the server the environment names, the document sent as it is, at its own size
// ("print-scaling=none"), so that a page drawn for A4 or Letter keeps its margins. No shell and no
// other program is involved.
class CupsPrinter final : public Printer {
public:
  Result print_pdf(std::span<const std::uint8_t> pdf, std::string_view title) override;
  Result print_file(const std::filesystem::path& file, std::string_view title) override;
};

} // namespace wb::host
