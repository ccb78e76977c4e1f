/*
 * Makes a screen preview, a print job or a saved PDF from a page document, all with the same set
 * of fonts. Print and Save make the PDF, stop if it is empty, pass it to a platform service and
 * return a translated line.
 */
#include "parents/page_output.h"

#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/platform/platform.h"

#include <filesystem>

namespace PageOutput {

// Opened on the first call and kept for the whole run, so the reference stays valid.
const PageFonts& Fonts() {
  static const PageFonts fonts(PageFonts::InstalledFiles());
  return fonts;
}

// The drawn surface becomes a picture by way of PNG; if that fails, the result is an empty
// picture.
wb::Picture Preview(const PageDocument& document, size_t page, double pixels_per_mm) {
  PictureSurface drawn = document.Render(page, pixels_per_mm, Fonts());
  std::optional<wb::Picture> picture = wb::Picture::from_png("page-preview.png", drawn.EncodePng());
  return picture ? std::move(*picture) : wb::Picture();
}

std::string Print(const PageDocument& document) {
  const std::vector<std::uint8_t> pdf = document.Pdf(Fonts());
  if (pdf.empty()) return wb::tr("The pages could not be made.");
  const wb::Printer::Result result = wb::Platform::printer().print_pdf(pdf, document.title());
  switch (result.outcome) {
  case wb::Printer::Outcome::Sent: return wb::tr_format("Sent to the printer {}.", result.printer);
  case wb::Printer::Outcome::NoPrinter: return wb::tr("No printer is set up on this device.");
  case wb::Printer::Outcome::Failed: break;
  }
  return wb::tr("The printer did not take the pages.");
}

std::string Save(const PageDocument& document, const std::string& file_stem) {
  const std::vector<std::uint8_t> pdf = document.Pdf(Fonts());
  if (pdf.empty()) return wb::tr("The pages could not be made.");
  std::optional<wb::SavedDocuments::Saved> saved = wb::Platform::saved_documents().save(pdf, file_stem + ".pdf");
  if (!saved) return wb::tr("The pages could not be saved.");
  // Split for the message: "/a/b/plan.pdf" reads as "plan.pdf" in "/a/b".
  const std::filesystem::path where(saved->where);
  return wb::tr_format("Saved as {} in {}.", where.filename().string(), where.parent_path().string());
}

} // namespace PageOutput
