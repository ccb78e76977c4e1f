#pragma once

#include <SDL_rect.h>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb::host {

// Draws a picture turned about a pivot on a software renderer, in one pass: each covered pixel of
// the output samples the picture between its four nearest pixels. The software renderer's own
// turning samples every pixel of the turned rectangle's bounds through several general steps, and
// a card tumbling off the screen spent most of its frames there.
//
// The picture comes as a render target texture (a copy at its own size); its pixels are read
// back, scaled and turned in the one pass into a texture the size of the covered pixels, and that
// is copied in place with the tint and blending of the draw.
class TurnedPicture {
public:
  struct Turn {
    // Where the picture's top-left lies on the output before it is turned, and the size it is
    // drawn at.
    SDL_FPoint at{};
    SDL_FPoint size{};
    // The pivot on the output, and the turn in degrees, clockwise on the screen.
    SDL_FPoint pivot{};
    double degrees = 0.0;
    bool flip_x = false;
    bool flip_y = false;
    // The output pixels that may be drawn (the output, within the clip).
    SDL_Rect bounds{};
  };

  // False where SDL refused a step (nothing is drawn then); the render target is left as it was.
  bool draw(SDL_Renderer& renderer, SDL_Texture& picture, const Turn& turn, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

private:
  std::vector<std::uint32_t> m_source;
};

} // namespace wb::host
