/*
 * Decodes PNG bytes into a cairo image surface, scales it, finds its edges and writes it back as
 * PNG. Each object owns its surface alone: a move hands it over and leaves the source empty, and a
 * surface that cairo made in an error state becomes empty at once, so callers test for bool
 * instead of a cairo status. Decode() brings pictures to ARGB32 because the edge search reads the
 * pixels directly and needs their coverage. Such direct access needs a flush before reading and a
 * mark_dirty after writing, or cairo may work with stale pixels.
 */
#include "pages/picture_surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

// Takes over the caller's reference, so the caller must not destroy the surface. cairo reports a
// failed create through the surface's status and not by returning null.
PictureSurface::PictureSurface(cairo_surface_t* surface) : m_surface(surface) {
  if (m_surface && cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
  }
}

PictureSurface::~PictureSurface() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

PictureSurface::PictureSurface(PictureSurface&& other) noexcept : m_surface(std::exchange(other.m_surface, nullptr)) {}

PictureSurface& PictureSurface::operator=(PictureSurface&& other) noexcept {
  // A move onto itself would otherwise destroy the very surface that is to be kept.
  if (this != &other) {
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = std::exchange(other.m_surface, nullptr);
  }
  return *this;
}

int PictureSurface::width() const { return m_surface ? cairo_image_surface_get_width(m_surface) : 0; }
int PictureSurface::height() const { return m_surface ? cairo_image_surface_get_height(m_surface) : 0; }

namespace {

struct ByteReader {
  // Held by reference, so the bytes must outlive the decoding.
  const std::vector<std::uint8_t>& bytes;
  size_t at = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  // cairo wants exactly length bytes, so fewer left is an error and not a short read. at never
  // passes the end, which keeps the unsigned subtraction from wrapping.
  if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t write_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// A pixel's colour over white, with its coverage, each 0..255.
struct Sample {
  int r, g, b, a;
};

// Reads the pixel as one native 32-bit word, the way cairo stores ARGB32. Black at coverage 128
// becomes 0 + 255 - 128 = 127, and an empty pixel becomes white with coverage 0.
Sample sample(const unsigned char* row, int x) {
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + 4 * x, 4);
  const int a = static_cast<int>(pixel >> 24);
  // Premultiplied: over white adds the uncovered part.
  return {static_cast<int>((pixel >> 16) & 0xff) + 255 - a, static_cast<int>((pixel >> 8) & 0xff) + 255 - a,
          static_cast<int>(pixel & 0xff) + 255 - a, a};
}

// Ranges from 0 to 1275: three colours of 255 each and coverage counted twice. A white shape on an
// empty ground has the same colour over white on both sides, and only the coverage, 2 * 255 = 510,
// shows its rim.
int difference(const Sample& one, const Sample& other) {
  return std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b) +
         2 * std::abs(one.a - other.a);
}

} // namespace

PictureSurface PictureSurface::Decode(const wb::Picture& picture) {
  if (!picture.is_valid()) return {};
  ByteReader reader{picture.bytes()};
  PictureSurface surface(cairo_image_surface_create_from_png_stream(read_bytes, &reader));
  if (surface && cairo_image_surface_get_format(surface.get()) != CAIRO_FORMAT_ARGB32) {
    // Pictures without coverage come as RGB24: drawn onto ARGB32 they read the same way.
    PictureSurface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surface.width(), surface.height()));
    if (!argb) return {};
    cairo_t* cairo = cairo_create(argb.get());
    cairo_set_source_surface(cairo, surface.get(), 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    return argb;
  }
  return surface;
}

// One scale for both sides keeps the shape: 256 by 100 pixels with a longest side of 768 become
// 768 by 300. Very thin pictures keep at least one pixel on the short side.
PictureSurface PictureSurface::Scaled(int longest_side) const {
  if (!m_surface || width() <= 0 || height() <= 0) return {};
  const double scale = static_cast<double>(longest_side) / std::max(width(), height());
  PictureSurface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, static_cast<int>(width() * scale)),
                                                std::max(1, static_cast<int>(height() * scale))));
  if (!out) return {};
  cairo_t* cairo = cairo_create(out.get());
  cairo_scale(cairo, scale, scale);
  cairo_set_source_surface(cairo, m_surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
  cairo_paint(cairo);
  cairo_destroy(cairo);
  // Outline() reads these pixels directly, so pending drawing has to be finished first.
  cairo_surface_flush(out.get());
  return out;
}

PictureSurface PictureSurface::Outline() const {
  PictureSurface edges = EdgesAtOwnSize();
  // A picture with a side of at least k_outline_side keeps its edges at their own size.
  if (!edges || std::max(width(), height()) >= k_outline_side) return edges;
  // Enlarged smoothly and cut sharp again at half grey, the lines keep the picture's curves when
  // printed large instead of its pixels' steps.
  PictureSurface large = edges.Scaled(k_outline_side);
  if (!large) return {};
  unsigned char* data = cairo_image_surface_get_data(large.get());
  const int stride = cairo_image_surface_get_stride(large.get());
  for (int y = 0; y < large.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    // The edges are grey, so the lowest byte, blue, stands for all three colours: 32 in a line,
    // 255 on the paper, something between where smoothing mixed them. This surface is ARGB32, so
    // the top byte must be 0xff to be opaque.
    for (int x = 0; x < large.width(); ++x) row[x] = (row[x] & 0xffu) < 128 ? 0xff202020u : 0xffffffffu;
  }
  cairo_surface_mark_dirty(large.get());
  return large;
}

PictureSurface PictureSurface::EdgesAtOwnSize() const {
  if (!m_surface) return {};
  cairo_surface_flush(m_surface);
  const int w = width(), h = height();
  const int stride = cairo_image_surface_get_stride(m_surface);
  const unsigned char* pixels = cairo_image_surface_get_data(m_surface);
  // Edges: a strong change to the right or below. A change of 90 (of 1275) marks a boundary
  // between two colour areas or the picture's rim, and lets soft shading pass.
  constexpr int k_edge = 90;
  // The marks go into a map of their own, so that the thickening below starts from true edges and
  // does not grow its own result.
  std::vector<std::uint8_t> edge(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = pixels + static_cast<size_t>(y) * stride;
    // The last row has no row below and the last column no pixel to its right, so a picture's
    // border against the end of its bitmap is not marked.
    const unsigned char* below = y + 1 < h ? row + stride : nullptr;
    for (int x = 0; x < w; ++x) {
      const Sample here = sample(row, x);
      // Strictly more than k_edge: opaque greys of 100 and 130 differ by 90 and pass, 100 and 131
      // differ by 93 and are marked.
      bool strong = x + 1 < w && difference(here, sample(row, x + 1)) > k_edge;
      strong = strong || (below && difference(here, sample(below, x)) > k_edge);
      if (strong) edge[static_cast<size_t>(y) * w + x] = 1;
    }
  }
  PictureSurface out(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  if (!out) return {};
  cairo_surface_flush(out.get());
  unsigned char* target = cairo_image_surface_get_data(out.get());
  const int out_stride = cairo_image_surface_get_stride(out.get());
  // Each edge pixel thickened by one pixel around it: a line about 3 pixels wide.
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(target + static_cast<size_t>(y) * out_stride);
    for (int x = 0; x < w; ++x) {
      bool near_edge = false;
      for (int dy = -1; dy <= 1 && !near_edge; ++dy)
        for (int dx = -1; dx <= 1 && !near_edge; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // The range tests come before the lookup, which would otherwise read outside the map at
          // the borders. An edge at x = 5 darkens 4, 5 and 6.
          near_edge = nx >= 0 && ny >= 0 && nx < w && ny < h && edge[static_cast<size_t>(ny) * w + nx];
        }
      // RGB24 does not use the top byte, so it can stay 0 here.
      row[x] = near_edge ? 0x00202020u : 0x00ffffffu;
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

// Gives no bytes for an empty surface.
std::vector<std::uint8_t> PictureSurface::EncodePng() const {
  std::vector<std::uint8_t> out;
  if (m_surface) cairo_surface_write_to_png_stream(m_surface, write_bytes, &out);
  return out;
}
