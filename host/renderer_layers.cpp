// The cached side of the renderer: the layer and frame textures, and drawing a plan's dirty
// rectangles over them.
#include "engine/core/log.h"
#include "host/renderer.h"

#include <SDL.h>

namespace wb::host {

namespace {

SDL_Texture* make_target(SDL_Renderer* sdl, std::uint32_t format, int w, int h) {
  SDL_Texture* texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
  // Copied out as they are: a layer is opaque, and blending it would only cost time.
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

} // namespace

bool Renderer::ensure_layers(int w, int h) {
  if (m_layers_failed) return false;
  if (m_layer && w == m_layer_w && h == m_layer_h) return true;
  drop_layers();
  m_planner.invalidate();
  if (w <= 0 || h <= 0) return false;
  m_layer = make_target(m_sdl, m_options.layer_format, w, h);
  if (!m_output_keeps_pixels) m_frame = make_target(m_sdl, m_options.layer_format, w, h);
  if (!m_layer || (!m_output_keeps_pixels && !m_frame)) {
    log_warning("renderer: cannot keep the screen's layers ({}); every frame is drawn whole", SDL_GetError());
    drop_layers();
    m_layers_failed = true;
    return false;
  }
  m_layer_w = w;
  m_layer_h = h;
  return true;
}

void Renderer::drop_layers() {
  if (m_layer) SDL_DestroyTexture(m_layer);
  if (m_frame) SDL_DestroyTexture(m_frame);
  m_layer = m_frame = nullptr;
  m_layer_w = m_layer_h = 0;
}

void Renderer::set_target(SDL_Texture* texture) {
  SDL_SetRenderTarget(m_sdl, texture);
  // Each target has a clip of its own: start every one unclipped.
  SDL_RenderSetClipRect(m_sdl, nullptr);
  m_clip.reset();
}

void Renderer::redraw_dirty(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                            const LayerPlanner::Plan& plan) {
  for (const SDL_Rect& r : plan.dirty.rects()) {
    if (plan.base > 0) {
      SDL_RenderCopy(m_sdl, m_layer, &r, &r);
    } else {
      // Without a layer the screen starts black, as a cleared one does.
      SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
      SDL_RenderFillRect(m_sdl, &r);
      SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    }
    m_stats.pixels_redrawn += static_cast<long long>(r.w) * r.h;
  }
  draw_range(commands, particles, plan.base, commands.size(), &plan.included);
  clip_to(std::nullopt);
}

// A back buffer holds nothing of the frame before, so it is filled whole.
void Renderer::show_frame() {
  if (!m_frame) return;
  set_target(nullptr);
  SDL_RenderCopy(m_sdl, m_frame, nullptr, nullptr);
}

} // namespace wb::host
