/*
 * Runs the stored page functions against cairo, all of them into PDF bytes or one into a picture.
 * PagePainter gets the same paper size either way; for a picture only cairo's scale differs, so
 * pages draw in the same units.
 */
#include "pages/page_document.h"

#include "engine/core/log.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

namespace {

// cairo hands over the PDF in pieces, so each is added at the end.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::vector<std::uint8_t> PageDocument::Pdf(const PageFonts& fonts) const {
  std::vector<std::uint8_t> bytes;
  const PaperSize size = SizeOf(m_paper);
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_bytes, &bytes, size.width, size.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, m_title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Wordbloom");
  cairo_t* cairo = cairo_create(surface);
  for (const DrawPage& page : m_pages) {
    PagePainter painter(cairo, size, fonts);
    page(painter);
    cairo_show_page(cairo);
  }
  cairo_destroy(cairo);
  // Finishing writes the rest of the PDF into bytes, so it comes before the status is read, and
  // the status before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    wb::log_error("pages: the PDF of \"{}\" could not be made: {}", m_title, cairo_status_to_string(status));
    return {};
  }
  return bytes;
}

PictureSurface PageDocument::Render(size_t page, double pixels_per_mm, const PageFonts& fonts) const {
  if (page >= m_pages.size()) return {};
  const PaperSize size = SizeOf(m_paper);
  const double scale = pixels_per_mm / k_points_per_mm;
  // Rounded up so that a part pixel at the edge is kept: 793.2 gives 794.
  const int width = static_cast<int>(std::ceil(size.width * scale));
  const int height = static_cast<int>(std::ceil(size.height * scale));
  PictureSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (!image) return {};
  cairo_t* cairo = cairo_create(image.get());
  // A new image surface starts out black, so it is painted white first.
  cairo_set_source_rgb(cairo, 1.0, 1.0, 1.0);
  cairo_paint(cairo);
  cairo_scale(cairo, scale, scale);
  PagePainter painter(cairo, size, fonts);
  m_pages[page](painter);
  cairo_destroy(cairo);
  cairo_surface_flush(image.get());
  return image;
}
