#include "host/turned_picture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wb::host {

namespace {

// Positions on the picture in 1/65536ths of a pixel, so that a row steps by whole numbers.
constexpr int k_fraction_bits = 16;
constexpr float k_one = 65536.0f;

// x / 255 for x up to 255 * 255, to within one.
constexpr std::uint32_t div255(std::uint32_t x) {
  x += 1;
  return (x + (x >> 8)) >> 8;
}

// The tint of a draw, and how the output orders its channels: ARGB as the picture's pixels are
// kept, or with red and blue the other way round.
struct Tint {
  std::uint32_t r, g, b, a;
  bool swap_red_blue;
  bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// The four pixels of the picture nearest to a position, and the weights between them (of 256).
struct Nearest {
  std::uint32_t p[4]; // top-left, top-right, bottom-left, bottom-right
  std::uint32_t wx, wy;
};

// The kept pixels lie in tiles of 8 x 8, the tiles row by row, each tile also holding the column
// to its right and the row below it (clear beyond the picture): the four pixels around any
// position inside the picture then lie in one tile, a few cache lines, where rows of the whole width
// would take two lines a pixel at most angles of a turned walk.
constexpr int k_tile_bits = 3;
constexpr int k_tile = 1 << k_tile_bits;
constexpr int k_tile_mask = k_tile - 1;
constexpr int k_tile_side = k_tile + 1;
constexpr size_t k_tile_pixels = static_cast<size_t>(k_tile_side) * k_tile_side;

int tiles_across(int w) { return (w + k_tile_mask) >> k_tile_bits; }

size_t tile_of(int x, int y, int across) {
  return static_cast<size_t>(y >> k_tile_bits) * static_cast<size_t>(across) + static_cast<size_t>(x >> k_tile_bits);
}

size_t tiled(int x, int y, int across) {
  return tile_of(x, y, across) * k_tile_pixels +
         static_cast<size_t>((y & k_tile_mask) * k_tile_side + (x & k_tile_mask));
}

struct Source {
  const std::uint32_t* pixels;
  // Per tile, whether its pixels are all alike, and then their colour: looked up before the
  // tile's own lines are read, so that a walk across a clear margin or a plain face reads little.
  const std::uint8_t* alike;
  const std::uint32_t* colour;
  int w;
  int h;
  int across;
  // A pixel beyond the picture is clear, so that the edges fade as the inside does.
  std::uint32_t at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0u : pixels[tiled(x, y, across)]; }
  // The pixels around the fixed-point position (u, v), measured from the centre of the picture's
  // top-left pixel; false where all four lie beyond the picture.
  bool nearest(std::int32_t u, std::int32_t v, Nearest& n) const {
    const int x = u >> k_fraction_bits, y = v >> k_fraction_bits;
    if (x < -1 || y < -1 || x >= w || y >= h) return false;
    n.wx = static_cast<std::uint32_t>((u >> 8) & 0xFF);
    n.wy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
    if (x >= 0 && y >= 0) {
      const size_t tile = tile_of(x, y, across);
      if (alike[tile]) {
        n.p[0] = n.p[1] = n.p[2] = n.p[3] = colour[tile];
      } else {
        const std::uint32_t* p = pixels + tile * k_tile_pixels + ((y & k_tile_mask) * k_tile_side + (x & k_tile_mask));
        n.p[0] = p[0];
        n.p[1] = p[1];
        n.p[2] = p[k_tile_side];
        n.p[3] = p[k_tile_side + 1];
      }
    } else {
      n.p[0] = at(x, y);
      n.p[1] = at(x + 1, y);
      n.p[2] = at(x, y + 1);
      n.p[3] = at(x + 1, y + 1);
    }
    return true;
  }
};

constexpr std::uint32_t k_odd_bytes = 0x00FF00FFu;

// a and b mixed, b weighing w of 256, two channels at a time.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t low = (((a & k_odd_bytes) * v + (b & k_odd_bytes) * w) >> 8) & k_odd_bytes;
  const std::uint32_t high = ((((a >> 8) & k_odd_bytes) * v + ((b >> 8) & k_odd_bytes) * w) >> 8) & k_odd_bytes;
  return low | (high << 8);
}

// The picture between its four nearest pixels: along the rows first, then between them.
std::uint32_t sample(const Nearest& n) { return mix(mix(n.p[0], n.p[1], n.wx), mix(n.p[2], n.p[3], n.wx), n.wy); }

std::uint32_t swap_red_blue(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16); }

// The sampled pixel s (straight alpha), tinted, blended over d as the renderer blends a picture:
// the tint multiplies each channel, the colour weighs its alpha, and d keeps what the alpha
// leaves.
[[maybe_unused]] std::uint32_t blend(std::uint32_t s, const Tint& t, std::uint32_t d) {
  const std::uint32_t a = div255((s >> 24) * t.a);
  if (a == 0) return d;
  std::uint32_t r = div255(div255(((s >> 16) & 0xFF) * t.r) * a);
  const std::uint32_t g = div255(div255(((s >> 8) & 0xFF) * t.g) * a);
  std::uint32_t b = div255(div255((s & 0xFF) * t.b) * a);
  if (t.swap_red_blue) std::swap(r, b);
  const std::uint32_t keep = 255 - a;
  return (b + div255((d & 0xFF) * keep)) | ((g + div255(((d >> 8) & 0xFF) * keep)) << 8) |
         ((r + div255(((d >> 16) & 0xFF) * keep)) << 16) | ((a + div255((d >> 24) * keep)) << 24);
}

#if defined(__SSE2__)
// The same sampling and blending with the four channels side by side, in 16 bits each: the
// products stay below 65536, so that it gives what the plain code gives, bit for bit.
class VectorBlend {
public:
  explicit VectorBlend(const Tint& t)
      : m_tint(_mm_setr_epi16(static_cast<short>(t.b), static_cast<short>(t.g), static_cast<short>(t.r),
                              static_cast<short>(t.a), 0, 0, 0, 0)),
        m_swap(t.swap_red_blue) {}

  std::uint32_t operator()(const Nearest& n, std::uint32_t d) const {
    const __m128i zero = _mm_setzero_si128();
    // The left pixels of both rows, and the right ones.
    const __m128i left = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(n.p[0])), _mm_cvtsi32_si128(static_cast<int>(n.p[2]))),
        zero);
    const __m128i right = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(n.p[1])), _mm_cvtsi32_si128(static_cast<int>(n.p[3]))),
        zero);
    const auto wx = static_cast<short>(n.wx), wy = static_cast<short>(n.wy);
    const __m128i rows =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - wx))),
                                     _mm_mullo_epi16(right, _mm_set1_epi16(wx))),
                       8);
    const auto vy = static_cast<short>(256 - wy);
    const __m128i weighed = _mm_mullo_epi16(rows, _mm_setr_epi16(vy, vy, vy, vy, wy, wy, wy, wy));
    __m128i s = _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
    s = div(_mm_mullo_epi16(s, m_tint));
    if (_mm_extract_epi16(s, 3) == 0) return d;
    const __m128i alpha = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    // The colour weighs its alpha; the alpha itself stays.
    const __m128i weight = _mm_or_si128(_mm_and_si128(alpha, _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0)),
                                        _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 0));
    s = div(_mm_mullo_epi16(s, weight));
    if (m_swap) s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
    const __m128i out = _mm_add_epi16(s, div(_mm_mullo_epi16(under, keep)));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
  }

private:
  static __m128i div(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  }
  __m128i m_tint;
  bool m_swap;
};
#endif

// The output pixels the turned picture covers, within the bounds.
SDL_Rect covered(const TurnedPicture::Turn& t, float cs, float sn) {
  float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
  for (float x : {t.at.x, t.at.x + t.size.x}) {
    for (float y : {t.at.y, t.at.y + t.size.y}) {
      const float dx = x - t.pivot.x, dy = y - t.pivot.y;
      const float tx = t.pivot.x + dx * cs - dy * sn, ty = t.pivot.y + dx * sn + dy * cs;
      min_x = std::min(min_x, tx);
      max_x = std::max(max_x, tx);
      min_y = std::min(min_y, ty);
      max_y = std::max(max_y, ty);
    }
  }
  SDL_Rect r{static_cast<int>(std::floor(min_x)), static_cast<int>(std::floor(min_y)), 0, 0};
  r.w = static_cast<int>(std::ceil(max_x)) - r.x;
  r.h = static_cast<int>(std::ceil(max_y)) - r.y;
  SDL_Rect inside{0, 0, 0, 0};
  return SDL_IntersectRect(&r, &t.bounds, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
}

// Where each row of the covered area starts on the picture, and how a step along it moves.
class Walk {
public:
  Walk(const TurnedPicture::Turn& t, float cs, float sn, int w, int h)
      : m_turn(t), m_cs(cs), m_sn(sn), m_scale_x(static_cast<float>(w) / t.size.x),
        m_scale_y(static_cast<float>(h) / t.size.y) {
    const float mirror_x = t.flip_x ? -1.0f : 1.0f, mirror_y = t.flip_y ? -1.0f : 1.0f;
    step_u = static_cast<std::int32_t>(std::lround(cs * mirror_x * m_scale_x * k_one));
    step_v = static_cast<std::int32_t>(std::lround(-sn * mirror_y * m_scale_y * k_one));
  }
  // Each output pixel's centre, turned back, lands at (lu, lv) on the drawn rectangle; along a row
  // both move by a constant step, and so does the position on the picture.
  void start(int out_x, int out_y, std::int32_t& u, std::int32_t& v) const {
    const float dx = static_cast<float>(out_x) + 0.5f - m_turn.pivot.x;
    const float dy = static_cast<float>(out_y) + 0.5f - m_turn.pivot.y;
    float lu = m_turn.pivot.x + dx * m_cs + dy * m_sn - m_turn.at.x;
    float lv = m_turn.pivot.y - dx * m_sn + dy * m_cs - m_turn.at.y;
    if (m_turn.flip_x) lu = m_turn.size.x - lu;
    if (m_turn.flip_y) lv = m_turn.size.y - lv;
    u = static_cast<std::int32_t>(std::lround((lu * m_scale_x - 0.5f) * k_one));
    v = static_cast<std::int32_t>(std::lround((lv * m_scale_y - 0.5f) * k_one));
  }
  std::int32_t step_u = 0;
  std::int32_t step_v = 0;

private:
  const TurnedPicture::Turn& m_turn;
  float m_cs, m_sn, m_scale_x, m_scale_y;
};

// The surface's pixels may be blended into by the pass: four bytes a pixel, eight bits a channel,
// green in the middle and the alpha (or nothing) in the top byte. Sets whether red and blue are
// the other way round from the kept pixels.
bool writable(const SDL_Surface& s, bool& swap) {
  const SDL_PixelFormat& f = *s.format;
  if (f.BytesPerPixel != 4 || f.Gmask != 0x0000FF00u || (f.Amask != 0 && f.Amask != 0xFF000000u)) return false;
  if (f.Rmask == 0x00FF0000u && f.Bmask == 0x000000FFu) {
    swap = false;
    return true;
  }
  if (f.Rmask == 0x000000FFu && f.Bmask == 0x00FF0000u) {
    swap = true;
    return true;
  }
  return false;
}

// Blends the turned picture onto rows of pixels: `row(y)` gives the pixels of the output's row
// area.y + y, starting at area.x.
// floor(a / s) for s > 0.
std::int64_t floor_div(std::int64_t a, std::int64_t s) { return a >= 0 ? a / s : -((-a + s - 1) / s); }

// Narrows [first, last) to the steps x at which low <= start + x * step <= high.
void narrow(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int& first, int& last) {
  if (step == 0) {
    if (start < low || start > high) last = first;
    return;
  }
  const std::int64_t s = step > 0 ? step : -step;
  const std::int64_t a = step > 0 ? low - start : start - high, b = step > 0 ? high - start : start - low;
  first = static_cast<int>(std::max<std::int64_t>(first, -floor_div(-a, s)));
  last = static_cast<int>(std::min<std::int64_t>(last, floor_div(b, s) + 1));
}

// Blends the turned picture onto rows of pixels: `row(y)` gives the pixels of the output's row
// area.y + y, starting at area.x. Along each row only the pixels whose nearest picture pixels
// reach the picture are visited.
template <class Blend, class Rows> void blend_rows(const Source& source, const Walk& walk, const SDL_Rect& area,
                                                   const Tint& tint, const Blend& blend_one, Rows row) {
  const bool plain = tint.plain();
  const std::int64_t low = -(std::int64_t{1} << k_fraction_bits);
  const std::int64_t high_u = (std::int64_t{source.w} << k_fraction_bits) - 1;
  const std::int64_t high_v = (std::int64_t{source.h} << k_fraction_bits) - 1;
  for (int y = 0; y < area.h; ++y) {
    std::int32_t u = 0, v = 0;
    walk.start(area.x, area.y + y, u, v);
    int first = 0, last = area.w;
    narrow(u, walk.step_u, low, high_u, first, last);
    narrow(v, walk.step_v, low, high_v, first, last);
    if (first >= last) continue;
    std::uint32_t* out = row(y);
    u += first * walk.step_u;
    v += first * walk.step_v;
    Nearest n{};
    for (int x = first; x < last; ++x, u += walk.step_u, v += walk.step_v) {
      if (!source.nearest(u, v, n)) continue;
      // Nothing shows where all four are clear; inside an opaque patch the picture's pixel is
      // drawn as it is.
      if (((n.p[0] | n.p[1] | n.p[2] | n.p[3]) >> 24) == 0) continue;
      if (plain && n.p[0] == n.p[1] && n.p[0] == n.p[2] && n.p[0] == n.p[3] && (n.p[0] >> 24) == 0xFF) {
        out[x] = tint.swap_red_blue ? swap_red_blue(n.p[0]) : n.p[0];
        continue;
      }
      out[x] = blend_one(n, out[x]);
    }
  }
}

} // namespace

TurnedPicture::Kept* TurnedPicture::find(const SDL_Texture* picture, const SDL_Rect& part) {
  for (Kept& k : m_kept)
    if (k.picture == picture && k.part.x == part.x && k.part.y == part.y && k.part.w == part.w && k.part.h == part.h)
      return &k;
  return nullptr;
}

bool TurnedPicture::has(const SDL_Texture* picture, const SDL_Rect& part) { return find(picture, part) != nullptr; }

bool TurnedPicture::keep(SDL_Renderer& renderer, const SDL_Texture* picture, const SDL_Rect& part, SDL_Texture& copy) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(&copy, nullptr, nullptr, &w, &h) != 0 || w != part.w || h != part.h || w <= 0 || h <= 0)
    return false;
  std::vector<std::uint32_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
  SDL_Texture* target = SDL_GetRenderTarget(&renderer);
  const bool read = SDL_SetRenderTarget(&renderer, &copy) == 0 &&
                    SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4) == 0;
  SDL_SetRenderTarget(&renderer, target);
  if (!read) return false;
  const int across = tiles_across(w), down = tiles_across(h);
  const size_t tiles = static_cast<size_t>(across) * static_cast<size_t>(down);
  std::vector<std::uint32_t> pixels(tiles * k_tile_pixels, 0u);
  std::vector<std::uint8_t> alike(tiles);
  std::vector<std::uint32_t> colour(tiles);
  for (int ty = 0; ty < down; ++ty) {
    for (int tx = 0; tx < across; ++tx) {
      const size_t tile = static_cast<size_t>(ty) * static_cast<size_t>(across) + static_cast<size_t>(tx);
      std::uint32_t* out = pixels.data() + tile * k_tile_pixels;
      for (int y = 0; y < k_tile_side; ++y) {
        const int py = (ty << k_tile_bits) + y;
        for (int x = 0; x < k_tile_side; ++x) {
          const int px = (tx << k_tile_bits) + x;
          out[y * k_tile_side + x] =
              px < w && py < h ? rows[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)] : 0u;
        }
      }
      colour[tile] = out[0];
      alike[tile] = std::all_of(out, out + k_tile_pixels, [&](std::uint32_t p) { return p == out[0]; });
    }
  }
  if (Kept* k = find(picture, part)) {
    k->pixels = std::move(pixels);
    k->alike = std::move(alike);
    k->colour = std::move(colour);
    k->last_frame = m_frame;
  } else {
    m_kept.push_back(Kept{picture, part, std::move(pixels), std::move(alike), std::move(colour), m_frame});
  }
  return true;
}

bool TurnedPicture::draw(SDL_Renderer& renderer, SDL_Surface* output, const SDL_Texture* picture, const SDL_Rect& part,
                         const Turn& turn, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  Kept* kept = find(picture, part);
  if (!kept) return false;
  kept->last_frame = m_frame;
  if (turn.size.x <= 0.0f || turn.size.y <= 0.0f) return true;
  const double radians = turn.degrees * 3.14159265358979323846 / 180.0;
  const auto cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
  const SDL_Rect area = covered(turn, cs, sn);
  if (area.w <= 0 || area.h <= 0) return true;
  const Source source{kept->pixels.data(), kept->alike.data(), kept->colour.data(), part.w, part.h,
                      tiles_across(part.w)};
  const Walk walk(turn, cs, sn, part.w, part.h);

  bool swap = false;
  if (output && SDL_GetRenderTarget(&renderer) == nullptr && writable(*output, swap) && area.x >= 0 && area.y >= 0 &&
      area.x + area.w <= output->w && area.y + area.h <= output->h) {
    // What the renderer was asked to draw before lands first.
    if (SDL_RenderFlush(&renderer) != 0) return false;
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) return false;
    const Tint tint{r, g, b, a, swap};
    auto* base = static_cast<Uint8*>(output->pixels);
    auto rows = [&](int y) {
      return reinterpret_cast<std::uint32_t*>(base + static_cast<ptrdiff_t>(area.y + y) * output->pitch) + area.x;
    };
#if defined(__SSE2__)
    blend_rows(source, walk, area, tint, VectorBlend(tint), rows);
#else
    blend_rows(
        source, walk, area, tint, [&tint](const Nearest& n, std::uint32_t d) { return blend(sample(n), tint, d); },
        rows);
#endif
    if (SDL_MUSTLOCK(output)) SDL_UnlockSurface(output);
    return true;
  }

  // Drawing on a texture: the turned pixels go through one of their own, blended by the renderer.
  SDL_Texture* out =
      SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
  if (!out) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(out, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(out);
    return false;
  }
  for (int y = 0; y < area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    std::int32_t u = 0, v = 0;
    walk.start(area.x, area.y + y, u, v);
    Nearest n{};
    for (int x = 0; x < area.w; ++x, u += walk.step_u, v += walk.step_v)
      row[x] = source.nearest(u, v, n) ? sample(n) : 0u;
  }
  SDL_UnlockTexture(out);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(out, r, g, b);
  SDL_SetTextureAlphaMod(out, a);
  const bool drawn = SDL_RenderCopy(&renderer, out, nullptr, &area) == 0;
  SDL_DestroyTexture(out);
  return drawn;
}

void TurnedPicture::forget(const SDL_Texture* picture) {
  std::erase_if(m_kept, [picture](const Kept& k) { return k.picture == picture; });
}

void TurnedPicture::end_frame() {
  std::erase_if(m_kept, [this](const Kept& k) { return k.last_frame + k_keep_frames < m_frame; });
  ++m_frame;
}

long long TurnedPicture::bytes() const {
  long long total = 0;
  for (const Kept& k : m_kept)
    total += static_cast<long long>(k.pixels.size() * 4 + k.alike.size() + k.colour.size() * 4);
  return total;
}

} // namespace wb::host
