#pragma once

#include "engine/assets/picture.h"
#include "pages/page_fonts.h"
#include "pages/paper.h"

#include <cstdint>
#include <string_view>

typedef struct _cairo cairo_t;

struct PageRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

struct PageColour {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

// Draws one page, in points from the page's top-left corner, onto whatever cairo surface the page
// document gives it: a PDF page to print and save, or an image for the preview and the tests.
// Text is shaped with HarfBuzz and drawn as text, so that a PDF's words can be found and copied.
class PagePainter {
public:
  enum class Align { Left, Centre, Right };

  PagePainter(cairo_t* cairo, PaperSize size, const PageFonts& fonts);

  PaperSize size() const { return m_size; }
  // The page inside its margins.
  PageRect content() const { return ContentOf(m_size); }
  static PageRect ContentOf(PaperSize size);

  double text_width(std::string_view text, PageFonts::Face face, double size) const;
  // One line of text with its baseline at y; x is its left edge, centre or right edge.
  void text(std::string_view text, PageFonts::Face face, double size, double x, double y, Align align,
            PageColour colour = {});
  // The letters' outlines as a dashed stroke of round dots, for a child to trace.
  void dotted_text(std::string_view text, double size, double x, double y, Align align);
  // The largest size, up to max_size, at which text fits width.
  double fitting_size(std::string_view text, PageFonts::Face face, double max_size, double width) const;

  // The picture fitted into box, keeping its shape, centred. Nothing for a picture that does not
  // decode.
  void picture(const wb::Picture& picture, const PageRect& box);
  // The picture's outlines only, dark on white, fitted the same way: a page to colour in.
  void picture_outline(const wb::Picture& picture, const PageRect& box);

  void line(double x0, double y0, double x1, double y1, double width, PageColour colour = {});
  void rectangle(const PageRect& box, double line_width, PageColour colour = {});
  void fill(const PageRect& box, PageColour colour);
  // A small round dot, where a child starts or ends a line.
  void dot(double x, double y, double radius);

private:
  struct Shaped;
  Shaped shape(std::string_view text, PageFonts::Face face, double size) const;
  // Shaped and moved to its place on the page.
  Shaped placed(std::string_view text, PageFonts::Face face, double size, double x, double y, Align align) const;
  double start_x(double width, double x, Align align) const;

  cairo_t* m_cairo;
  PaperSize m_size;
  const PageFonts& m_fonts;
};
