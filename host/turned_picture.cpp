#include "host/turned_picture.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace wb::host {

namespace {

constexpr std::uint32_t k_odd_bytes = 0x00FF00FFu;

// a and b mixed, b weighing w of 256, two channels at a time.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t low = (((a & k_odd_bytes) * v + (b & k_odd_bytes) * w) >> 8) & k_odd_bytes;
  const std::uint32_t high = ((((a >> 8) & k_odd_bytes) * v + ((b >> 8) & k_odd_bytes) * w) >> 8) & k_odd_bytes;
  return low | (high << 8);
}

// Positions on the picture in 1/65536ths of a pixel, so that a row steps by whole numbers.
constexpr int k_fraction_bits = 16;
constexpr float k_one = 65536.0f;

struct Source {
  const std::uint32_t* pixels;
  int w;
  int h;
  // A pixel beyond the picture is clear, so that the edges fade as the inside does.
  std::uint32_t at(int x, int y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? 0u : pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + x];
  }
  // The picture between its four pixels nearest to the fixed-point position (u, v), measured from
  // the centre of its top-left pixel.
  std::uint32_t sample(std::int32_t u, std::int32_t v) const {
    const int x = u >> k_fraction_bits, y = v >> k_fraction_bits;
    if (x < -1 || y < -1 || x >= w || y >= h) return 0u;
    const auto wx = static_cast<std::uint32_t>((u >> 8) & 0xFF), wy = static_cast<std::uint32_t>((v >> 8) & 0xFF);
    if (x >= 0 && y >= 0 && x + 1 < w && y + 1 < h) {
      const std::uint32_t* p = pixels + static_cast<size_t>(y) * static_cast<size_t>(w) + x;
      return mix(mix(p[0], p[1], wx), mix(p[w], p[w + 1], wx), wy);
    }
    return mix(mix(at(x, y), at(x + 1, y), wx), mix(at(x, y + 1), at(x + 1, y + 1), wx), wy);
  }
};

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

} // namespace

bool TurnedPicture::draw(SDL_Renderer& renderer, SDL_Texture& picture, const Turn& turn, Uint8 r, Uint8 g, Uint8 b,
                         Uint8 a) {
  int w = 0, h = 0;
  if (SDL_QueryTexture(&picture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Texture* target = SDL_GetRenderTarget(&renderer);
  m_source.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  bool read = SDL_SetRenderTarget(&renderer, &picture) == 0 &&
              SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_source.data(), w * 4) == 0;
  SDL_SetRenderTarget(&renderer, target);
  if (!read) return false;

  if (turn.size.x <= 0.0f || turn.size.y <= 0.0f) return true;
  const double radians = turn.degrees * 3.14159265358979323846 / 180.0;
  const auto cs = static_cast<float>(std::cos(radians)), sn = static_cast<float>(std::sin(radians));
  const SDL_Rect area = covered(turn, cs, sn);
  if (area.w <= 0 || area.h <= 0) return true;
  SDL_Texture* out =
      SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
  if (!out) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(out, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(out);
    return false;
  }
  const Source source{m_source.data(), w, h};
  // Picture pixels per drawn pixel, and the mirrors as a sign.
  const float scale_x = static_cast<float>(w) / turn.size.x, scale_y = static_cast<float>(h) / turn.size.y;
  const float mirror_x = turn.flip_x ? -1.0f : 1.0f, mirror_y = turn.flip_y ? -1.0f : 1.0f;
  // Each output pixel's centre, turned back, lands at (lu, lv) on the drawn rectangle; along a row
  // both move by a constant step, and so does the position on the picture.
  const auto step_u = static_cast<std::int32_t>(std::lround(cs * mirror_x * scale_x * k_one));
  const auto step_v = static_cast<std::int32_t>(std::lround(-sn * mirror_y * scale_y * k_one));
  for (int y = 0; y < area.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    const float dx = static_cast<float>(area.x) + 0.5f - turn.pivot.x;
    const float dy = static_cast<float>(area.y + y) + 0.5f - turn.pivot.y;
    float lu = turn.pivot.x + dx * cs + dy * sn - turn.at.x, lv = turn.pivot.y - dx * sn + dy * cs - turn.at.y;
    if (turn.flip_x) lu = turn.size.x - lu;
    if (turn.flip_y) lv = turn.size.y - lv;
    auto u = static_cast<std::int32_t>(std::lround((lu * scale_x - 0.5f) * k_one));
    auto v = static_cast<std::int32_t>(std::lround((lv * scale_y - 0.5f) * k_one));
    for (int x = 0; x < area.w; ++x, u += step_u, v += step_v) row[x] = source.sample(u, v);
  }
  SDL_UnlockTexture(out);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(out, r, g, b);
  SDL_SetTextureAlphaMod(out, a);
  const bool drawn = SDL_RenderCopy(&renderer, out, nullptr, &area) == 0;
  SDL_DestroyTexture(out);
  return drawn;
}

} // namespace wb::host
