#pragma once

#include "pages/page_fonts.h"
#include "pages/picture_surface.h"
#include "pages/worksheet_pages.h"

#include "engine/testing/fake_directories.h"

#include <cairo.h>

#include <string>
#include <vector>

// A made picture, the same on every machine: a red disc with a blue square on it, on a clear
// ground; and words that carry it.
inline wb::Picture TestPicture(const std::string& name) {
  PictureSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 128));
  cairo_t* cairo = cairo_create(surface.get());
  cairo_arc(cairo, 64, 64, 50, 0, 6.2832);
  cairo_set_source_rgb(cairo, 0.9, 0.2, 0.2);
  cairo_fill(cairo);
  cairo_rectangle(cairo, 44, 44, 40, 40);
  cairo_set_source_rgb(cairo, 0.2, 0.3, 0.9);
  cairo_fill(cairo);
  cairo_destroy(cairo);
  return *wb::Picture::from_png(name + ".png", surface.EncodePng());
}

inline std::vector<SheetWord> TestWords(const std::vector<std::string>& words) {
  std::vector<SheetWord> sheet;
  for (const std::string& word : words) sheet.push_back({word, TestPicture(word)});
  return sheet;
}

inline const PageFonts& TestFonts() {
  static const PageFonts fonts(PageFonts::InstalledFiles());
  return fonts;
}
