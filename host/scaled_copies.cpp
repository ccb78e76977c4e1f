#include "host/scaled_copies.h"

#include <SDL.h>
#include <algorithm>
#include <utility>

namespace wb::host {

namespace {

long long bytes_of(int w, int h) { return static_cast<long long>(w) * h * 4; }

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

} // namespace

ScaledCopies::~ScaledCopies() {
  for (Entry& e : m_entries) drop(e);
}

ScaledCopies::Entry* ScaledCopies::entry(SDL_Texture* source, const SDL_Rect& src, int w, int h) {
  for (Entry& e : m_entries)
    if (e.source == source && e.w == w && e.h == h && same_rect(e.src, src)) return &e;
  return nullptr;
}

ScaledCopies::Found ScaledCopies::find(SDL_Texture* source, const SDL_Rect& src, int w, int h) {
  if (!source || w <= 0 || h <= 0) return {};
  Entry* e = entry(source, src, w, h);
  if (!e) {
    m_entries.push_back(Entry{source, src, w, h, nullptr, m_frame});
    return {make(source, src, w, h), true};
  }
  const bool drawn_last_frame = e->last_frame + 1 == m_frame;
  e->last_frame = m_frame;
  if (e->copy) return {e->copy, false};
  const long long bytes = bytes_of(w, h);
  if (!drawn_last_frame || bytes > k_largest_bytes || !make_room(bytes)) return {make(source, src, w, h), true};
  e->copy = make(source, src, w, h);
  if (e->copy) m_bytes += bytes;
  return {e->copy, false};
}

// The copies drawn longest ago give way to one drawn on this frame and the last, but none drawn on
// this frame does.
bool ScaledCopies::make_room(long long bytes) {
  while (m_bytes + bytes > k_budget_bytes) {
    Entry* oldest = nullptr;
    for (Entry& e : m_entries)
      if (e.copy && e.last_frame < m_frame && (!oldest || e.last_frame < oldest->last_frame)) oldest = &e;
    if (!oldest) return false;
    drop(*oldest);
  }
  return true;
}

void ScaledCopies::done(const Found& found) {
  if (found.scratch && found.texture) SDL_DestroyTexture(found.texture);
}

// Drawn by the renderer itself, unblended and untinted into a clear texture, so that the copy
// holds what a scaled draw would have blended: tinting and blending are left to the copy's draw.
SDL_Texture* ScaledCopies::make(SDL_Texture* source, const SDL_Rect& src, int w, int h) {
  Uint32 format = 0;
  if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
  SDL_BlendMode draw_blend = SDL_BLENDMODE_NONE, source_blend = SDL_BLENDMODE_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawBlendMode(m_renderer, &draw_blend);
  SDL_GetRenderDrawColor(m_renderer, &r, &g, &b, &a);
  SDL_GetTextureBlendMode(source, &source_blend);
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(source, &scale);
  bool ok = SDL_SetRenderTarget(m_renderer, copy) == 0;
  if (ok) {
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    ok = SDL_RenderCopy(m_renderer, source, &src, nullptr) == 0;
    SDL_SetTextureBlendMode(source, source_blend);
  }
  SDL_SetRenderTarget(m_renderer, target);
  SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(m_renderer, draw_blend);
  m_made_copy = true;
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, source_blend);
  // A turned copy is sampled as its picture would have been.
  SDL_SetTextureScaleMode(copy, scale);
  return copy;
}

void ScaledCopies::drop(Entry& e) {
  if (e.copy) {
    SDL_DestroyTexture(e.copy);
    m_bytes -= bytes_of(e.w, e.h);
  }
  e.copy = nullptr;
}

void ScaledCopies::end_frame() {
  // A size waits for the very next frame only; a copy is kept a while.
  std::erase_if(m_entries, [this](Entry& e) {
    const std::uint64_t keep = e.copy ? k_keep_frames : 0;
    if (e.last_frame + keep >= m_frame) return false;
    drop(e);
    return true;
  });
  ++m_frame;
}

void ScaledCopies::forget(SDL_Texture* source) {
  std::erase_if(m_entries, [this, source](Entry& e) {
    if (e.source != source) return false;
    drop(e);
    return true;
  });
}

bool ScaledCopies::made_copy() { return std::exchange(m_made_copy, false); }

size_t ScaledCopies::count() const {
  return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.copy; }));
}

} // namespace wb::host
