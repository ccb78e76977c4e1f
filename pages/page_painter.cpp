/*
 * Turns text, pictures and simple shapes into cairo calls on a page measured in points. Text
 * passes through shape(), where HarfBuzz picks and spaces the glyphs from the start of a line,
 * then through placed(), which moves them to their spot; text() shows them and dotted_text()
 * strokes their outlines. Measuring uses the same shaping, so the widths behind text_width() and
 * fitting_size() match what is drawn. Each drawing method saves and restores the cairo state, so a
 * colour, line width or dash pattern set in one call does not reach the next.
 */
#include "pages/page_painter.h"

#include "pages/picture_surface.h"

#include <cairo.h>
#include <hb.h>

#include <algorithm>
#include <vector>

// A line of text as glyphs at a size, ready to draw: positions in points from the line's start
// on the baseline, and the clusters that tie the glyphs to the text's bytes for the PDF's text.
struct PagePainter::Shaped {
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  double width = 0.0;
};

PagePainter::PagePainter(cairo_t* cairo, PaperSize size, const PageFonts& fonts)
    : m_cairo(cairo), m_size(size), m_fonts(fonts) {}

// Needs no painter, so the report can count its rows before a page is drawn. A4 is 595.3 points
// wide and the margin 28.3, which leaves 538.6.
PageRect PagePainter::ContentOf(PaperSize size) {
  return {k_page_margin, k_page_margin, size.width - 2.0 * k_page_margin, size.height - 2.0 * k_page_margin};
}

// Without a font, or for empty text, the result has no glyphs and a width of 0, so callers can go
// on as if the text took no room.
PagePainter::Shaped PagePainter::shape(std::string_view text, PageFonts::Face face, double size) const {
  Shaped shaped;
  hb_font_t* font = m_fonts.shaper(face);
  if (!font || text.empty()) return shaped;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
  // hb_shape needs a direction; it is guessed from the characters, together with script and
  // language.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  // Positions are read as font units, so size / upem turns them into points: an advance of 500 in
  // a face of 1000 units is 6 points at size 12.
  const double scale = size / static_cast<double>(hb_face_get_upem(hb_font_get_face(font)));
  double pen = 0.0;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index and not a character. HarfBuzz measures y
    // upwards and cairo downwards, hence the minus sign.
    shaped.glyphs.push_back({infos[i].codepoint, pen + positions[i].x_offset * scale, -positions[i].y_offset * scale});
    pen += positions[i].x_advance * scale;
    const bool starts_cluster = i == 0 || infos[i].cluster != infos[i - 1].cluster;
    if (starts_cluster) {
      // A cluster's bytes run to the start of the next cluster, or to the end of the text for the
      // last one. A two-byte letter followed by a one-byte letter has clusters 0 and 2, so their
      // lengths are 2 and 1. This counts on cluster values that rise along the line.
      const unsigned end = [&] {
        for (unsigned j = i + 1; j < count; ++j)
          if (infos[j].cluster != infos[i].cluster) return infos[j].cluster;
        return static_cast<unsigned>(text.size());
      }();
      shaped.clusters.push_back({static_cast<int>(end - infos[i].cluster), 1});
    } else {
      // Further glyphs of the same letter, such as a separate accent, join the cluster already
      // open. Glyph 0 opens one, so back() has an element.
      ++shaped.clusters.back().num_glyphs;
    }
  }
  shaped.width = pen;
  hb_buffer_destroy(buffer);
  return shaped;
}

// The shift comes after shaping because centring and right alignment need the finished width.
PagePainter::Shaped PagePainter::placed(std::string_view text, PageFonts::Face face, double size, double x, double y,
                                        Align align) const {
  Shaped shaped = shape(text, face, size);
  const double left = start_x(shaped.width, x, align);
  for (cairo_glyph_t& glyph : shaped.glyphs) {
    glyph.x += left;
    glyph.y += y;
  }
  return shaped;
}

// For a width of 80 and x at 300 the line starts at 300 (left), 260 (centre) or 220 (right).
double PagePainter::start_x(double width, double x, Align align) const {
  switch (align) {
  case Align::Centre: return x - width / 2.0;
  case Align::Right: return x - width;
  case Align::Left: break;
  }
  return x;
}

double PagePainter::text_width(std::string_view text, PageFonts::Face face, double size) const {
  return shape(text, face, size).width;
}

// Width grows in proportion to size, so one measurement is enough: text 200 wide at size 64 in a
// space of 150 gets size 48. Text without width keeps max_size, which also avoids a division by
// zero.
double PagePainter::fitting_size(std::string_view text, PageFonts::Face face, double max_size, double width) const {
  const double at_max = text_width(text, face, max_size);
  return at_max <= width || at_max <= 0.0 ? max_size : max_size * width / at_max;
}

void PagePainter::text(std::string_view text, PageFonts::Face face, double size, double x, double y, Align align,
                       PageColour colour) {
  cairo_font_face_t* font = m_fonts.cairo_face(face);
  if (!font) return;
  const Shaped shaped = placed(text, face, size, x, y, align);
  cairo_save(m_cairo);
  cairo_set_font_face(m_cairo, font);
  cairo_set_font_size(m_cairo, size);
  cairo_set_source_rgb(m_cairo, colour.r, colour.g, colour.b);
  // The clusters must add up to all the bytes and all the glyphs, or cairo puts the context into
  // an error state and draws nothing more.
  cairo_show_text_glyphs(m_cairo, text.data(), static_cast<int>(text.size()), shaped.glyphs.data(),
                         static_cast<int>(shaped.glyphs.size()), shaped.clusters.data(),
                         static_cast<int>(shaped.clusters.size()), cairo_text_cluster_flags_t{});
  cairo_restore(m_cairo);
}

void PagePainter::dotted_text(std::string_view text, double size, double x, double y, Align align) {
  cairo_font_face_t* font = m_fonts.cairo_face(PageFonts::Face::Words);
  if (!font) return;
  const Shaped shaped = placed(text, PageFonts::Face::Words, size, x, y, align);
  cairo_save(m_cairo);
  cairo_set_font_face(m_cairo, font);
  cairo_set_font_size(m_cairo, size);
  cairo_glyph_path(m_cairo, shaped.glyphs.data(), static_cast<int>(shaped.glyphs.size()));
  // Dashes of no length with round caps are dots; their spacing grows with the letters.
  const double dot = std::max(1.2, size / 45.0);
  // The spacing is twice the dot's width. At size 64 dot is 1.42, so dots 2.3 points wide stand
  // 4.6 apart; below size 54 the minimum of 1.2 holds.
  const double dashes[] = {0.0, dot * 3.2};
  cairo_set_dash(m_cairo, dashes, 2, 0.0);
  cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(m_cairo, dot * 1.6);
  cairo_set_source_rgb(m_cairo, 0.35, 0.35, 0.4);
  cairo_stroke(m_cairo);
  cairo_restore(m_cairo);
}

namespace {

// The smaller of the two ratios keeps the whole picture inside: 200 by 100 pixels in a 300 by 300
// box scale by 1.5 to 300 by 150, with 75 points free above and below.
void paint_fitted(cairo_t* cairo, cairo_surface_t* surface, const PageRect& box) {
  const double width = cairo_image_surface_get_width(surface);
  const double height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return;
  const double scale = std::min(box.width / width, box.height / height);
  cairo_save(cairo);
  // Moved before scaling, so that the offset counts in page points and not in picture pixels.
  cairo_translate(cairo, box.x + (box.width - width * scale) / 2.0, box.y + (box.height - height * scale) / 2.0);
  cairo_scale(cairo, scale, scale);
  cairo_set_source_surface(cairo, surface, 0.0, 0.0);
  // The filter belongs to the source pattern, so it can only be set once the surface is the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

} // namespace

void PagePainter::picture(const wb::Picture& picture, const PageRect& box) {
  PictureSurface surface = PictureSurface::Decode(picture);
  if (surface) paint_fitted(m_cairo, surface.get(), box);
}

void PagePainter::picture_outline(const wb::Picture& picture, const PageRect& box) {
  // A failed decode needs no check in between, as the outline of an empty surface is empty too.
  PictureSurface surface = PictureSurface::Decode(picture).Outline();
  if (surface) paint_fitted(m_cairo, surface.get(), box);
}

void PagePainter::line(double x0, double y0, double x1, double y1, double width, PageColour colour) {
  cairo_save(m_cairo);
  cairo_move_to(m_cairo, x0, y0);
  cairo_line_to(m_cairo, x1, y1);
  cairo_set_line_width(m_cairo, width);
  cairo_set_source_rgb(m_cairo, colour.r, colour.g, colour.b);
  cairo_stroke(m_cairo);
  cairo_restore(m_cairo);
}

// The stroke is centred on the box's edge, so half of line_width falls outside the box.
void PagePainter::rectangle(const PageRect& box, double line_width, PageColour colour) {
  cairo_save(m_cairo);
  cairo_rectangle(m_cairo, box.x, box.y, box.width, box.height);
  cairo_set_line_width(m_cairo, line_width);
  cairo_set_source_rgb(m_cairo, colour.r, colour.g, colour.b);
  cairo_stroke(m_cairo);
  cairo_restore(m_cairo);
}

void PagePainter::fill(const PageRect& box, PageColour colour) {
  cairo_save(m_cairo);
  cairo_rectangle(m_cairo, box.x, box.y, box.width, box.height);
  cairo_set_source_rgb(m_cairo, colour.r, colour.g, colour.b);
  cairo_fill(m_cairo);
  cairo_restore(m_cairo);
}

void PagePainter::dot(double x, double y, double radius) {
  cairo_save(m_cairo);
  // cairo_save does not cover the path, and an arc is joined by a line to a current point if there
  // is one; a new sub-path prevents that.
  cairo_new_sub_path(m_cairo);
  cairo_arc(m_cairo, x, y, radius, 0.0, 6.283185307179586);
  cairo_set_source_rgb(m_cairo, 0.0, 0.0, 0.0);
  cairo_fill(m_cairo);
  cairo_restore(m_cairo);
}
