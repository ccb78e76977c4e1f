/*
 * Keeps rendered texts as textures, looked up by everything that shapes the picture. get() renders
 * on a miss and stamps the entry it returns with the current frame; end_frame() advances that
 * frame and destroys entries left unstamped too long. The cache owns the textures, so a caller
 * must not destroy one or hold it past end_frame().
 */
#include "host/text_textures.h"

#include "engine/core/log.h"
#include "host/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace wb::host {

namespace {

int wrapped_align(TextTextures::LineAlign align) {
  switch (align) {
  case TextTextures::LineAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
  case TextTextures::LineAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
  case TextTextures::LineAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

// Must run before the SDL renderer is destroyed, since that frees its textures too.
TextTextures::~TextTextures() {
  for (auto& [key, entry] : m_entries)
    if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
}

TextTextures::Rendered TextTextures::get(const std::string& font_name, int pixel_size, int outline, LineAlign align,
                                         const std::string& text) {
  if (text.empty()) return {};
  // Keyed by face rather than name, so names that resolve to one face share a texture.
  Key key{std::string(m_fonts->face_of(font_name)), pixel_size, outline, align, text};
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    it->second.last_used = m_frame;
    return it->second.rendered;
  }
  Rendered r;
  if (TTF_Font* font = m_fonts->font(font_name, pixel_size)) {
    // The outline and the line alignment are settings of the shared font: set them for this
    // rendering only.
    TTF_SetFontOutline(font, outline);
    TTF_SetFontWrappedAlign(font, wrapped_align(align));
    // Wrapped rendering with no width limit breaks lines only at line breaks, which the plain
    // renderer would draw as boxes.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    TTF_SetFontOutline(font, 0);
    if (surface) {
      r.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
      r.width = surface->w;
      r.height = surface->h;
      SDL_FreeSurface(surface);
      if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    }
    if (!r.texture) log_warning("text: cannot render \"{}\": {}", text, TTF_GetError());
  }
  // A failed rendering is stored too, so it is not retried every frame while the text stays in
  // use.
  m_entries.emplace(std::move(key), Entry{r, m_frame});
  return r;
}

void TextTextures::end_frame() {
  ++m_frame;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // An entry last used in frame 10 survives while the counter is at most 130 and goes at 131.
    if (m_frame - it->second.last_used > k_keep_frames) {
      if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace wb::host
