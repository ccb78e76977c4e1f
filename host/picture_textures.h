#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL_pixels.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb {
class Picture;
}

namespace wb::host {

// Textures of the pictures being drawn, decoded from their PNG bytes with SDL2_image once per
// picture data (copies of a picture share their bytes and so their texture). A picture that does
// not decode is logged once and draws nothing.
//
// A texture is dropped once nothing holds its picture any more, and also once its picture has not
// been drawn for k_keep_frames drawn frames: a hidden screen, or a popup's art that the resource
// folder still caches, would otherwise keep every picture it ever showed decoded, at four bytes a
// pixel. A picture drawn again after that is decoded again.
class PictureTextures {
public:
  explicit PictureTextures(SDL_Renderer& renderer) : m_renderer(&renderer) {}
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // Null for an invalid or undecodable picture.
  SDL_Texture* texture(const Picture& picture);
  // The one colour of a small picture whose pixels are all alike (a white square stretched into a
  // panel), which may be drawn as a plain fill of that colour; none for any other picture or one
  // not decoded yet.
  std::optional<SDL_Color> plain_colour(const Picture& picture) const;
  // Called once per drawn frame: frees the textures of pictures that are gone or were not drawn
  // in the last k_keep_frames frames.
  void collect();
  size_t size() const { return m_entries.size(); }
  // Told of each texture freed while the app runs, so that what was made from it goes too.
  void on_free(std::function<void(SDL_Texture*)> listener) { m_on_free = std::move(listener); }

  static constexpr std::uint64_t k_keep_frames = 120;

private:
  struct Entry {
    std::weak_ptr<const std::vector<std::uint8_t>> bytes;
    SDL_Texture* texture = nullptr;
    std::uint64_t last_used = 0;
    std::optional<SDL_Color> plain;
  };
  void release(SDL_Texture* texture);

  SDL_Renderer* m_renderer;
  std::function<void(SDL_Texture*)> m_on_free;
  std::unordered_map<const void*, Entry> m_entries;
  std::uint64_t m_frame = 0;
};

} // namespace wb::host
