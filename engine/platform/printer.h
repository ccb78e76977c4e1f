#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace wb {

// Sends documents to a printer of the device: a PDF the app made, or a file it names (an image).
// The call returns once the job is handed over or refused; it never waits for the paper.
class Printer {
public:
  enum class Outcome { Sent, NoPrinter, Failed };

  struct Result {
    Outcome outcome = Outcome::Failed;
    std::string printer; // where the job went
    int job = 0;         // the print system's number of the job
    std::string message; // what went wrong, for the log
  };

  virtual ~Printer() = default;

  virtual Result print_pdf(std::span<const std::uint8_t> pdf, std::string_view title) = 0;
  virtual Result print_file(const std::filesystem::path& file, std::string_view title) = 0;
};

// The printer of a platform that has none the app can reach: every job says so.
class NoPrinter final : public Printer {
public:
  Result print_pdf(std::span<const std::uint8_t>, std::string_view) override { return {Outcome::NoPrinter, {}, 0, {}}; }
  Result print_file(const std::filesystem::path&, std::string_view) override { return {Outcome::NoPrinter, {}, 0, {}}; }
};

} // namespace wb
