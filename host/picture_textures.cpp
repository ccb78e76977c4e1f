/*
 * Decodes pictures into SDL textures and keeps them in a map keyed by the address of the picture's
 * shared bytes. A lookup stamps its entry with the current frame number, and the once-per-frame
 * sweep advances that number and drops entries whose bytes are gone or whose stamp is too old. The
 * single colour is worked out at decoding, while the surface is at hand, and later only read back.
 */
#include "host/picture_textures.h"

#include "engine/assets/picture.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace wb::host {

namespace {

// Pictures of more pixels than this are not looked through for a single colour: art is not.
constexpr int k_plain_pixels = 256;

std::optional<SDL_Color> one_colour(SDL_Surface& decoded) {
  // A 16 x 16 picture (256 pixels) is still examined, a 16 x 17 one (272) is not.
  if (decoded.w <= 0 || decoded.h <= 0 || decoded.w * decoded.h > k_plain_pixels) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return std::nullopt;
  std::optional<Uint32> first;
  const bool locked = SDL_LockSurface(argb) == 0;
  bool alike = locked;
  for (int y = 0; alike && y < argb->h; ++y) {
    // The pitch counts bytes and may include padding, so the row is found through a byte pointer.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; alike && x < argb->w; ++x) {
      if (!first) first = row[x];
      alike = row[x] == *first;
    }
  }
  if (locked) SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  if (!alike || !first) return std::nullopt;
  // 0x80FF0000 gives red 255, green 0, blue 0, alpha 128.
  return SDL_Color{static_cast<Uint8>(*first >> 16), static_cast<Uint8>(*first >> 8), static_cast<Uint8>(*first),
                   static_cast<Uint8>(*first >> 24)};
}

} // namespace

// The SDL renderer must still exist here, since destroying it frees its textures too.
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
  SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Texture* texture = decoded ? SDL_CreateTextureFromSurface(m_renderer, decoded) : nullptr;
  std::optional<SDL_Color> plain;
  if (!texture) {
    log_warning("picture: cannot decode '{}': {}", picture.name(), decoded ? SDL_GetError() : IMG_GetError());
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    plain = one_colour(*decoded);
  }
  if (decoded) SDL_FreeSurface(decoded);
  // A failed decode is stored as well, with a null texture, so later lookups return null without
  // trying again.
  m_entries.emplace(bytes.get(), Entry{bytes, texture, m_frame, plain});
  return texture;
}

std::optional<SDL_Color> PictureTextures::plain_colour(const Picture& picture) const {
  if (!picture.is_valid()) return std::nullopt;
  const auto& bytes = picture.shared_bytes();
  auto it = m_entries.find(bytes.get());
  if (it == m_entries.end() || it->second.bytes.expired()) return std::nullopt;
  return it->second.plain;
}

void PictureTextures::release(SDL_Texture* texture) {
  if (!texture) return;
  // The listener runs first, while the pointer still names a live texture.
  if (m_on_free) m_on_free(texture);
  SDL_DestroyTexture(texture);
}

void PictureTextures::collect() {
  ++m_frame;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // With a last use at frame 10, the entry stays at frame 130 and goes at 131.
    if (it->second.bytes.expired() || m_frame - it->second.last_used > k_keep_frames) {
      release(it->second.texture);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace wb::host
