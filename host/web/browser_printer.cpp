#include "host/system_printer.h"

namespace wb::host {

namespace {

// The page reaches no printer yet: every job is refused as on a device without one, and the log says why.
class BrowserPrinter final : public Printer {
public:
  Result print_pdf(std::span<const std::uint8_t>, std::string_view) override { return refused(); }
  Result print_file(const std::filesystem::path&, std::string_view) override { return refused(); }

private:
  static Result refused() { return {Outcome::NoPrinter, {}, 0, "printing is not available in the browser yet"}; }
};

} // namespace

std::unique_ptr<Printer> make_system_printer() { return std::make_unique<BrowserPrinter>(); }

} // namespace wb::host
