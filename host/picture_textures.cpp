/*
 * Keeps one decoded SDL texture per block of picture bytes, keyed by the address of those bytes.
 * texture finds or decodes an entry and stamps it with the current frame; collect advances that
 * frame and drops stale entries. Both free through release, which tells the listener while the
 * texture still exists.
 */
#include "host/picture_textures.h"

#include "engine/assets/picture.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace wb::host {

PictureTextures::~PictureTextures() {
  for (auto& [key, entry] : m_entries)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* PictureTextures::texture(const Picture& picture) {
  if (!picture.is_valid()) return nullptr;
  const auto& bytes = picture.shared_bytes();
  auto it = m_entries.find(bytes.get());
  // The address may be that of freed bytes reused for new ones: trust the entry only while the
  // bytes it was made from still live.
  if (it != m_entries.end() && !it->second.bytes.expired()) {
    it->second.last_used = m_frame;
    return it->second.texture;
  }
  if (it != m_entries.end()) {
    release(it->second.texture);
    m_entries.erase(it);
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Texture* texture = rw ? IMG_LoadTexture_RW(m_renderer, rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!texture)
    log_warning("picture: cannot decode '{}': {}", picture.name(), IMG_GetError());
  else
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // A failed decode is stored too, as a null texture, so later calls neither decode nor log again
  // while the entry lasts.
  m_entries.emplace(bytes.get(), Entry{bytes, texture, m_frame});
  return texture;
}

void PictureTextures::release(SDL_Texture* texture) {
  if (!texture) return;
  if (m_on_free) m_on_free(texture);
  SDL_DestroyTexture(texture);
}

void PictureTextures::collect() {
  ++m_frame;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // An entry last used at frame 10 is dropped when m_frame reaches 131, as 121 exceeds 120.
    if (it->second.bytes.expired() || m_frame - it->second.last_used > k_keep_frames) {
      release(it->second.texture);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace wb::host
