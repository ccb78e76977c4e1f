#include "host/renderer.h"

#include "engine/ui/draw_command.h"
#include "engine/ui/particle_quad.h"
#include "engine/ui/utf8.h"
#include "host/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace wb::host {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_RendererFlip flip_of(const DrawCommand& c) {
  int flip = SDL_FLIP_NONE;
  if (c.flip_x) flip |= SDL_FLIP_HORIZONTAL;
  if (c.flip_y) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}

// The rectangle that dst covers once turned about the pivot by the command's rotation, taken
// both ways round so that it holds whichever way the renderer turns.
SDL_FRect turned(SDL_FRect dst, const DrawCommand& c) {
  if (c.rotation == 0.0f) return dst;
  const double radians = static_cast<double>(c.rotation) * 3.14159265358979323846 / 180.0;
  const float cs = static_cast<float>(std::abs(std::cos(radians))),
              sn = static_cast<float>(std::abs(std::sin(radians)));
  float min_x = c.pivot.x, max_x = c.pivot.x, min_y = c.pivot.y, max_y = c.pivot.y;
  for (float x : {dst.x - c.pivot.x, dst.x + dst.w - c.pivot.x}) {
    for (float y : {dst.y - c.pivot.y, dst.y + dst.h - c.pivot.y}) {
      // |x cos| + |y sin| bounds both turns at once.
      const float reach_x = std::abs(x) * cs + std::abs(y) * sn, reach_y = std::abs(x) * sn + std::abs(y) * cs;
      min_x = std::min(min_x, c.pivot.x - reach_x);
      max_x = std::max(max_x, c.pivot.x + reach_x);
      min_y = std::min(min_y, c.pivot.y - reach_y);
      max_y = std::max(max_y, c.pivot.y + reach_y);
    }
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

// Whole pixels around a measured area, with a margin for the renderer's rounding and filtering.
SDL_Rect pixels_around(const SDL_FRect& r) {
  constexpr int k_margin = 2;
  const int left = static_cast<int>(std::floor(r.x)) - k_margin, top = static_cast<int>(std::floor(r.y)) - k_margin;
  const int right = static_cast<int>(std::ceil(r.x + r.w)) + k_margin;
  const int bottom = static_cast<int>(std::ceil(r.y + r.h)) + k_margin;
  return {left, top, right - left, bottom - top};
}

SDL_FRect united(const SDL_FRect& a, const SDL_FRect& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// Where the pivot sits in the rectangle, 0..1 from the top-left.
Vec2 pivot_fraction(const DrawCommand& c) {
  auto fraction = [](float at, float start, float size) {
    return size > 0.0f ? std::clamp((at - start) / size, 0.0f, 1.0f) : 0.5f;
  };
  return {fraction(c.pivot.x, c.rect.x, c.rect.width), fraction(c.pivot.y, c.rect.y, c.rect.height)};
}

// A picture kept in proportion fills the rectangle along one axis and sits by the pivot along
// the other (centred for a centred pivot).
SDL_FRect fit(const DrawCommand& c, int picture_w, int picture_h) {
  SDL_FRect dst{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
  if (!c.preserve_aspect || picture_w <= 0 || picture_h <= 0 || dst.h <= 0.0f) return dst;
  float aspect = static_cast<float>(picture_w) / static_cast<float>(picture_h);
  Vec2 p = pivot_fraction(c);
  if (dst.w / dst.h > aspect) {
    float w = dst.h * aspect;
    dst.x += (dst.w - w) * p.x;
    dst.w = w;
  } else {
    float h = dst.w / aspect;
    dst.y += (dst.h - h) * p.y;
    dst.h = h;
  }
  return dst;
}

TextTextures::LineAlign line_align(Text::Alignment a) {
  switch (a) {
  case Text::Alignment::UpperLeft:
  case Text::Alignment::MiddleLeft:
  case Text::Alignment::LowerLeft: return TextTextures::LineAlign::Left;
  case Text::Alignment::UpperCenter:
  case Text::Alignment::MiddleCenter:
  case Text::Alignment::LowerCenter: return TextTextures::LineAlign::Center;
  default: return TextTextures::LineAlign::Right;
  }
}

// 0 top, 1 middle, 2 bottom.
int row_of(Text::Alignment a) { return static_cast<int>(a) / 3; }

// The top-left of a w x h block placed in the rectangle as the alignment says, mirrored with the
// command.
Vec2 place(const DrawCommand& c, float w, float h) {
  float fx = 0.0f;
  switch (line_align(c.alignment)) {
  case TextTextures::LineAlign::Left: fx = 0.0f; break;
  case TextTextures::LineAlign::Center: fx = 0.5f; break;
  case TextTextures::LineAlign::Right: fx = 1.0f; break;
  }
  float fy = 0.5f * static_cast<float>(row_of(c.alignment));
  if (c.flip_x) fx = 1.0f - fx;
  if (c.flip_y) fy = 1.0f - fy;
  return {c.rect.x + (c.rect.width - w) * fx, c.rect.y + (c.rect.height - h) * fy};
}

// The whole pixels of a clip: each edge rounded to the nearest pixel boundary, so that two
// clips that meet along an edge share no pixel.
SDL_Rect clip_pixels(const Rect& clip) {
  int left = static_cast<int>(std::lround(clip.x));
  int top = static_cast<int>(std::lround(clip.y));
  int right = static_cast<int>(std::lround(clip.x + clip.width));
  int bottom = static_cast<int>(std::lround(clip.y + clip.height));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool same_clip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

} // namespace

Renderer::Renderer(SDL_Renderer& renderer, FontLibrary& fonts, Options options)
    : m_sdl(&renderer), m_fonts(&fonts), m_copies(renderer), m_pictures(renderer), m_texts(renderer, fonts),
      m_options(options) {
  SDL_RendererInfo info{};
  // A software renderer's surface keeps what was drawn on it; a window's back buffer does not.
  m_output_keeps_pixels = SDL_GetRendererInfo(m_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  m_pictures.on_free([this](SDL_Texture* texture) {
    m_copies.forget(texture);
    m_turned.forget(texture);
  });
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
  m_white = SDL_CreateTexture(m_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (m_white) {
    const Uint32 white = 0xFFFFFFFFu;
    SDL_UpdateTexture(m_white, nullptr, &white, 4);
    SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
  }
}

Renderer::~Renderer() {
  drop_layers();
  if (m_white) SDL_DestroyTexture(m_white);
}

bool Renderer::draw(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles) {
  m_stats = {};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  m_changed.clear();
  if (!m_options.cache_layers || !ensure_layers(w, h)) {
    draw_uncached(commands, particles);
    m_changed.push_back({0, 0, w, h});
    return true;
  }
  m_bounds.resize(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) m_bounds[i] = bounds_of(commands[i], particles);
  const LayerPlanner::Plan& plan = m_planner.plan(commands, particles, m_bounds, w, h);
  if (!plan.redraw) return false;
  if (plan.compose > 0) {
    set_target(m_layer);
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    draw_range(commands, particles, 0, plan.compose);
    m_stats.layer_composed = true;
  }
  set_target(m_frame);
  redraw_dirty(commands, particles, plan);
  show_frame();
  m_changed.assign(plan.dirty.rects().begin(), plan.dirty.rects().end());
  end_frame();
  return true;
}

void Renderer::end_frame() {
  m_texts.end_frame();
  m_pictures.collect();
  m_copies.end_frame();
  m_turned.end_frame();
}

void Renderer::invalidate() { m_planner.invalidate(); }

void Renderer::draw_uncached(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles) {
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
  SDL_RenderClear(m_sdl);
  draw_range(commands, particles, 0, commands.size());
  clip_to(std::nullopt);
  end_frame();
}

void Renderer::draw_area(std::span<const DrawCommand> commands, const SDL_Rect& area,
                         std::span<const SDL_Rect> bounds) {
  if (area.w <= 0 || area.h <= 0) return;
  SDL_RenderSetClipRect(m_sdl, &area);
  m_clip = area;
  SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
  SDL_RenderFillRect(m_sdl, &area);
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    SDL_Rect touched = i < bounds.size() ? bounds[i] : bounds_of(c, {});
    if (!SDL_IntersectRect(&touched, &area, &touched)) continue;
    SDL_Rect pixels = area;
    if (c.clip) {
      const SDL_Rect own = clip_pixels(*c.clip);
      if (!SDL_IntersectRect(&own, &area, &pixels)) continue;
    }
    if (!same_clip(pixels, m_clip)) {
      SDL_RenderSetClipRect(m_sdl, &pixels);
      m_clip = pixels;
    }
    draw_command(c, {});
  }
  clip_to(std::nullopt);
  SDL_RenderFlush(m_sdl);
}

void Renderer::draw_range(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles, size_t first,
                          size_t last, const std::vector<char>* included) {
  for (size_t i = first; i < last; ++i) {
    if (included && !(*included)[i]) continue;
    if (!clip_to(commands[i].clip)) continue;
    draw_command(commands[i], particles);
    ++m_stats.commands_drawn;
  }
}

void Renderer::draw_command(const DrawCommand& c, std::span<const ParticleQuad> particles) {
  switch (c.kind) {
  case DrawCommand::Kind::Image: draw_image(c); break;
  case DrawCommand::Kind::Text: draw_text(c); break;
  case DrawCommand::Kind::Particles: draw_particles(c, particles); break;
  }
}

// Measured by the drawing code itself, with its copies gathered instead of drawn, so that the
// bounds hold whatever the drawing does.
SDL_Rect Renderer::bounds_of(const DrawCommand& c, std::span<const ParticleQuad> particles) {
  m_measuring = true;
  m_measured_any = false;
  if (clip_to(c.clip)) draw_command(c, particles);
  m_measuring = false;
  if (!m_measured_any) return {0, 0, 0, 0};
  SDL_Rect pixels = pixels_around(m_measured);
  if (m_measure_clip && !SDL_IntersectRect(&pixels, &*m_measure_clip, &pixels)) return {0, 0, 0, 0};
  return pixels;
}

bool Renderer::clip_to(const std::optional<Rect>& clip) {
  std::optional<SDL_Rect> pixels;
  if (clip) pixels = clip_pixels(*clip);
  // Nothing of a command shows through a clip without pixels, so it is not drawn at all.
  if (pixels && (pixels->w <= 0 || pixels->h <= 0)) return false;
  if (m_measuring) {
    m_measure_clip = pixels;
    return true;
  }
  if (!same_clip(pixels, m_clip)) {
    SDL_RenderSetClipRect(m_sdl, pixels ? &*pixels : nullptr);
    m_clip = pixels;
  }
  return true;
}

void Renderer::draw_image(const DrawCommand& c) {
  SDL_Texture* texture = c.picture.is_valid() ? m_pictures.texture(c.picture) : m_white;
  // A picture that does not decode draws nothing rather than a rectangle of its tint.
  if (!texture) return;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_FRect dst = fit(c, texture == m_white ? 0 : tw, th);
  float fill = std::clamp(c.fill_amount, 0.0f, 1.0f);
  SDL_Rect src{0, 0, tw, th};
  if (fill < 1.0f) {
    src.w = static_cast<int>(std::lround(static_cast<float>(tw) * fill));
    float shown = dst.w * fill;
    // The left part of the picture, which a mirrored picture shows on the right.
    if (c.flip_x) dst.x += dst.w - shown;
    dst.w = shown;
    if (src.w <= 0) return;
  }
  // A picture of one colour, upright, is that colour filled in: scaling it would make the same
  // pixels the slow way (and a screen-sized scaled copy would be made afresh at every frame).
  const std::optional<SDL_Color> plain = texture != m_white ? m_pictures.plain_colour(c.picture) : std::nullopt;
  if (plain && !m_measuring && std::fmod(c.rotation, 360.0f) == 0.0f) {
    fill_plain(dst,
               {c.color.r * static_cast<float>(plain->r) / 255.0f, c.color.g * static_cast<float>(plain->g) / 255.0f,
                c.color.b * static_cast<float>(plain->b) / 255.0f, c.color.a * static_cast<float>(plain->a) / 255.0f});
    return;
  }
  copy(texture, &src, dst, c.color, c, texture != m_white);
}

// The software renderer fills the whole pixels a copy of the same rectangle would cover.
void Renderer::fill_plain(SDL_FRect dst, Color colour) {
  if (dst.w <= 0.0f || dst.h <= 0.0f || colour.a <= 0.0f) return;
  SDL_SetRenderDrawColor(m_sdl, channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a));
  SDL_RenderFillRectF(m_sdl, &dst);
}

// One texture for the whole emitter; each quad only sets the tint and copies. Nothing here
// allocates, so the cost grows with the particles' pixels alone.
void Renderer::draw_particles(const DrawCommand& c, std::span<const ParticleQuad> particles) {
  if (c.particle_first >= particles.size()) return;
  SDL_Texture* texture = c.picture.is_valid() ? m_pictures.texture(c.picture) : m_white;
  if (!texture) return;
  int tw = 1, th = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float longer = static_cast<float>(std::max(std::max(tw, th), 1));
  const float fw = static_cast<float>(tw) / longer, fh = static_cast<float>(th) / longer;
  const size_t count = std::min(c.particle_count, particles.size() - c.particle_first);
  for (const ParticleQuad& q : particles.subspan(c.particle_first, count)) {
    const float w = q.size * fw, h = q.size * fh;
    const Color tint{q.color.r * c.color.r, q.color.g * c.color.g, q.color.b * c.color.b, q.color.a * c.color.a};
    if (w <= 0.0f || h <= 0.0f || tint.a <= 0.0f) continue;
    if (!m_measuring) {
      SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
      SDL_SetTextureAlphaMod(texture, channel(tint.a));
    }
    const SDL_FRect dst{q.center.x - w * 0.5f, q.center.y - h * 0.5f, w, h};
    if (m_measuring) {
      m_measured = m_measured_any ? united(m_measured, dst) : dst;
      m_measured_any = true;
      continue;
    }
    SDL_RenderCopyF(m_sdl, texture, nullptr, &dst);
  }
}

void Renderer::draw_text(const DrawCommand& c) {
  int size = static_cast<int>(std::lround(c.font_size));
  if (size <= 0) return;
  auto align = line_align(c.alignment);
  const std::string* text = &c.text;
  if (c.fit_min_size > 0.0f && !c.text.empty()) {
    const TextTextures::Fitted& fitted = m_texts.fit(c.font, size, static_cast<int>(std::lround(c.fit_min_size)),
                                                     static_cast<int>(std::floor(c.rect.width)), c.text);
    size = fitted.size;
    text = &fitted.text;
  }
  TextTextures::Rendered body = m_texts.get(c.font, size, 0, align, *text);
  float w = static_cast<float>(body.width);
  float h = static_cast<float>(body.height);
  if (!body.texture) {
    TTF_Font* font = m_fonts->font(c.font, size);
    h = font ? static_cast<float>(TTF_FontHeight(font)) : 0.0f;
  }
  Vec2 at = place(c, w, h);
  int outline = static_cast<int>(std::lround(c.outline_width));
  if (c.outline && outline > 0 && body.texture) {
    TextTextures::Rendered ring = m_texts.get(c.font, size, outline, align, *text);
    if (ring.texture) {
      float o = static_cast<float>(outline);
      Color tint = c.outline_color;
      tint.a *= c.color.a;
      copy(ring.texture, nullptr, {at.x - o, at.y - o, static_cast<float>(ring.width), static_cast<float>(ring.height)},
           tint, c);
    }
  }
  if (body.texture) copy(body.texture, nullptr, {at.x, at.y, w, h}, c.color, c);
  if (c.caret >= 0) draw_caret(c, at, w, size);
}

void Renderer::draw_caret(const DrawCommand& c, Vec2 text_at, float text_width, int pixel_size) {
  TTF_Font* font = m_fonts->font(c.font, pixel_size);
  if (!font || !m_white) return;
  std::u32string chars = utf8::decode(c.text);
  size_t n = std::min(chars.size(), static_cast<size_t>(c.caret));
  std::string prefix = utf8::encode(std::u32string_view(chars).substr(0, n));
  int prefix_w = 0;
  if (!prefix.empty()) prefix_w = m_fonts->width_of(c.font, pixel_size, prefix);
  float width = std::max(1.0f, static_cast<float>(pixel_size) / 16.0f);
  float offset = static_cast<float>(prefix_w);
  float x = c.flip_x ? text_at.x + text_width - offset - width : text_at.x + offset;
  copy(m_white, nullptr, {x, text_at.y, width, static_cast<float>(TTF_FontHeight(font))}, c.color, c);
}

void Renderer::copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Color tint, const DrawCommand& c,
                    bool picture) {
  if (dst.w <= 0.0f || dst.h <= 0.0f || tint.a <= 0.0f) return;
  if (m_measuring) {
    SDL_FRect area = turned(dst, c);
    m_measured = m_measured_any ? united(m_measured, area) : area;
    m_measured_any = true;
    return;
  }
  // Pictures and texts alike; a plain rectangle turns as the renderer turns it.
  if (texture != m_white && m_output_keeps_pixels && std::fmod(c.rotation, 360.0f) != 0.0f &&
      draw_turned(texture, src, dst, tint, c))
    return;
  ScaledCopies::Found copy;
  if (picture && m_output_keeps_pixels) copy = scaled(texture, src, dst);
  if (copy.texture) texture = copy.texture;
  SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(texture, channel(tint.a));
  SDL_FPoint center{c.pivot.x - dst.x, c.pivot.y - dst.y};
  // Commands turn counter-clockwise on the screen; SDL turns clockwise.
  SDL_RenderCopyExF(m_sdl, texture, src, &dst, -static_cast<double>(c.rotation), &center, flip_of(c));
  m_copies.done(copy);
}

// The part of the texture a copy draws: src, or the whole texture.
SDL_Rect Renderer::part_drawn(SDL_Texture* texture, const SDL_Rect* src) {
  if (src) return *src;
  SDL_Rect whole{0, 0, 0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
  return whole;
}

// The software renderer draws at whole pixels, its sizes cut to whole ones, and scales the picture
// to them afresh at each copy; the copy is scaled to that same size, so that it is copied as it is.
ScaledCopies::Found Renderer::scaled(SDL_Texture* texture, const SDL_Rect*& src, SDL_FRect& dst) {
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  const SDL_Rect part = part_drawn(texture, src);
  if (w == part.w && h == part.h) return {};
  ScaledCopies::Found copy = m_copies.find(texture, part, w, h);
  // Making a copy drew into a texture of its own: the clip of the target drawn on is set again.
  if (m_copies.made_copy()) SDL_RenderSetClipRect(m_sdl, m_clip ? &*m_clip : nullptr);
  if (!copy.texture) return {};
  src = nullptr;
  dst.w = static_cast<float>(w);
  dst.h = static_cast<float>(h);
  return copy;
}

bool Renderer::draw_turned(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Color tint, const DrawCommand& c) {
  const SDL_Rect part = part_drawn(texture, src);
  if (!m_turned.has(texture, part)) {
    // Its pixels are read once, from a copy at the picture's own size: it scales as it turns.
    ScaledCopies::Found copy = m_copies.find(texture, part, part.w, part.h);
    if (!copy.texture) return false;
    const bool kept = m_turned.keep(*m_sdl, texture, part, *copy.texture);
    // Making the copy and reading it went through its own target: the clip is set again.
    m_copies.made_copy();
    SDL_RenderSetClipRect(m_sdl, m_clip ? &*m_clip : nullptr);
    m_copies.done(copy);
    if (!kept) return false;
  }
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_RenderGetViewport(m_sdl, &bounds);
  bounds.x = bounds.y = 0;
  if (m_clip && !SDL_IntersectRect(&bounds, &*m_clip, &bounds)) bounds = {0, 0, 0, 0};
  const TurnedPicture::Turn turn{
      {dst.x, dst.y}, {dst.w, dst.h}, {c.pivot.x, c.pivot.y}, -static_cast<double>(c.rotation), c.flip_x,
      c.flip_y,       bounds};
  return m_turned.draw(*m_sdl, output_surface(), texture, part, turn, channel(tint.r), channel(tint.g), channel(tint.b),
                       channel(tint.a));
}

// The surface a software renderer draws on: the one it was made for, or its window's.
SDL_Surface* Renderer::output_surface() const {
  if (m_options.surface) return m_options.surface;
  SDL_Window* window = SDL_RenderGetWindow(m_sdl);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

} // namespace wb::host
