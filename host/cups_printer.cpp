/*
 * Prints a PDF through CUPS in two stages that share no state between calls. print_pdf puts the
 * bytes into a temporary file and passes its path to print_file, which picks a destination,
 * gathers its saved options and submits the job. Each failure on the way comes back as a Result
 * with its outcome and a text for the reason, and print_pdf removes its file whatever that outcome
 * is.
 */
#include "host/cups_printer.h"
#include "host/system_printer.h"

#include "engine/core/log.h"

#include <cups/cups.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace wb::host {

namespace {

// The destinations of the server, freed when done.
class Destinations {
public:
  // m_dests is declared before m_count, so its null initializer runs before this call fills it;
  // with the two swapped, the null would overwrite the list.
  Destinations() : m_count(cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests)) {}
  ~Destinations() { cupsFreeDests(m_count, m_dests); }
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;

  // The default one, else the first; null when there is none.
  const cups_dest_t* chosen() const {
    if (m_count <= 0) return nullptr;
    // The result points into m_dests, so it must not outlive this object.
    if (const cups_dest_t* fallback = cupsGetDest(nullptr, nullptr, m_count, m_dests)) return fallback;
    return &m_dests[0];
  }

private:
  cups_dest_t* m_dests = nullptr;
  int m_count = 0;
};

} // namespace

Printer::Result CupsPrinter::print_file(const std::filesystem::path& file, std::string_view title) {
  Destinations destinations;
  const cups_dest_t* dest = destinations.chosen();
  if (!dest) {
    log_info("print: no printer is set up ({})", cupsLastErrorString());
    return {Outcome::NoPrinter, {}, 0, cupsLastErrorString()};
  }
  cups_option_t* options = nullptr;
  int count = 0;
  for (int i = 0; i < dest->num_options; ++i)
    count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
  // cupsAddOption replaces an option of the same name, so adding this one last overrides a scaling
  // saved with the destination.
  count = cupsAddOption("print-scaling", "none", count, &options);
  const std::string name = dest->name;
  const std::string job_title(title);
  const int job = cupsPrintFile(name.c_str(), file.c_str(), job_title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job == 0) {
    log_error("print: '{}' refused \"{}\": {}", name, job_title, cupsLastErrorString());
    return {Outcome::Failed, name, 0, cupsLastErrorString()};
  }
  log_info("print: \"{}\" sent to '{}' as job {}", job_title, name, job);
  return {Outcome::Sent, name, job, {}};
}

Printer::Result CupsPrinter::print_pdf(std::span<const std::uint8_t> pdf, std::string_view title) {
  // The print system copies the file when the job is made: a private temporary file serves.
  std::string pattern = (std::filesystem::temp_directory_path() / "wordbloom-print-XXXXXX.pdf").string();
  // The 4 is the length of ".pdf", which stays as it is; the X's are replaced in place, so pattern
  // then holds the real path.
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) return {Outcome::Failed, {}, 0, "no temporary file for the job"};
  size_t written = 0;
  while (written < pdf.size()) {
    const ssize_t n = ::write(fd, pdf.data() + written, pdf.size() - written);
    // A short write goes round again for the rest; an error leaves written below the size, which
    // becomes Failed below.
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::close(fd);
  Result result = written == pdf.size() ? print_file(pattern, title)
                                        : Result{Outcome::Failed, {}, 0, "the job could not be written whole"};
  ::unlink(pattern.c_str());
  return result;
}

std::unique_ptr<Printer> make_system_printer() { return std::make_unique<CupsPrinter>(); }

} // namespace wb::host
