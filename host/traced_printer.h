#pragma once

#include "engine/platform/printer.h"
#include "host/trace_writer.h"

#include <memory>
#include <string>

namespace wb::host {

// The headless runner's printer: hands each job on to the print system it was given and traces
// what came of it ("print.job TITLE sent PRINTER", "print.job TITLE no-printer", "print.job TITLE
// failed").
class TracedPrinter final : public Printer {
public:
  TracedPrinter(TraceWriter& trace, std::unique_ptr<Printer> printer)
      : m_trace(&trace), m_printer(std::move(printer)) {}

  Result print_pdf(std::span<const std::uint8_t> pdf, std::string_view title) override {
    return traced(title, m_printer->print_pdf(pdf, title));
  }
  Result print_file(const std::filesystem::path& file, std::string_view title) override {
    return traced(title, m_printer->print_file(file, title));
  }

private:
  Result traced(std::string_view title, Result result) {
    switch (result.outcome) {
    case Outcome::Sent: m_trace->write("print.job", {title, "sent", result.printer}); break;
    case Outcome::NoPrinter: m_trace->write("print.job", {title, "no-printer"}); break;
    case Outcome::Failed: m_trace->write("print.job", {title, "failed"}); break;
    }
    return result;
  }

  TraceWriter* m_trace;
  std::unique_ptr<Printer> m_printer;
};

} // namespace wb::host
