#pragma once

#include "engine/platform/printer.h"

#include <string>
#include <vector>

namespace wb {

// A printer for tests: keeps every job it is given and answers with the outcome the test set
// (Sent by default, to "Test printer").
class FakePrinter final : public Printer {
public:
  struct Job {
    std::string title;
    std::vector<std::uint8_t> pdf; // empty for a file
    std::filesystem::path file;    // empty for a PDF
  };

  Result print_pdf(std::span<const std::uint8_t> pdf, std::string_view title) override {
    m_jobs.push_back({std::string(title), std::vector<std::uint8_t>(pdf.begin(), pdf.end()), {}});
    return answer();
  }
  Result print_file(const std::filesystem::path& file, std::string_view title) override {
    m_jobs.push_back({std::string(title), {}, file});
    return answer();
  }

  void set_outcome(Outcome outcome) { m_outcome = outcome; }
  const std::vector<Job>& jobs() const { return m_jobs; }

private:
  Result answer() const {
    if (m_outcome != Outcome::Sent) return {m_outcome, {}, 0, "the test printer refuses"};
    return {Outcome::Sent, "Test printer", static_cast<int>(m_jobs.size()), {}};
  }

  Outcome m_outcome = Outcome::Sent;
  std::vector<Job> m_jobs;
};

} // namespace wb
