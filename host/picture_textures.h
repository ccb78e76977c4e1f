#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb {
class Picture;
}

namespace wb::host {

// Textures of the pictures being drawn, decoded from their PNG bytes with SDL2_image once per
// picture data (copies of a picture share their bytes and so their texture). A texture is dropped
// once nothing holds its picture any more. A picture that does not decode is logged once and
// draws nothing.
class PictureTextures {
public:
  explicit PictureTextures(SDL_Renderer& renderer) : m_renderer(&renderer) {}
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // Null for an invalid or undecodable picture.
  SDL_Texture* texture(const Picture& picture);
  // Frees the textures of pictures that are gone.
  void collect();
  size_t size() const { return m_entries.size(); }
  // Told of each texture freed while the app runs, so that what was made from it goes too.
  void on_free(std::function<void(SDL_Texture*)> listener) { m_on_free = std::move(listener); }

private:
  struct Entry {
    std::weak_ptr<const std::vector<std::uint8_t>> bytes;
    SDL_Texture* texture = nullptr;
  };
  void release(SDL_Texture* texture);

  SDL_Renderer* m_renderer;
  std::function<void(SDL_Texture*)> m_on_free;
  std::unordered_map<const void*, Entry> m_entries;
};

} // namespace wb::host
