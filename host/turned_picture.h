#pragma once

#include <SDL_rect.h>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace wb::host {

// Draws a picture turned about a pivot on a software renderer, in one pass: each covered pixel of
// the output samples the picture between its four nearest pixels, is tinted, and is blended onto
// the output where it lies. The software renderer's own turning samples every pixel of the turned
// rectangle's bounds through several general steps, and a card tumbling off the screen spent most
// of its frames there.
//
// The picture's pixels are read back once, from a copy at its own size (a render target texture,
// as the scaled copies are made), and kept while the picture is drawn turned. Where the output is
// a surface of four bytes a pixel that may be written (the window's own, or a screen in memory),
// the pass writes into it directly; otherwise the turned pixels go through a texture the size of
// the covered pixels, copied in place with the tint and blending of the draw. Both give the same
// pixels.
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

  // Whether the pixels of the picture's part are kept already; if not, keep() reads them.
  bool has(const SDL_Texture* picture, const SDL_Rect& part);
  // Reads the pixels of `copy` (a render target texture holding the picture's part at its own
  // size) and keeps them for the picture's part. The render target is left as it was, its clip
  // not. False where SDL refused.
  bool keep(SDL_Renderer& renderer, const SDL_Texture* picture, const SDL_Rect& part, SDL_Texture& copy);
  // Draws the kept part of the picture turned. `output` is the surface the renderer draws on when
  // it draws on no texture (null where it is not known); the renderer's own commands are flushed
  // before its pixels are written. False where nothing is kept for it or SDL refused a step
  // (nothing is drawn then).
  bool draw(SDL_Renderer& renderer, SDL_Surface* output, const SDL_Texture* picture, const SDL_Rect& part,
            const Turn& turn, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

  // The picture's texture is freed: its pixels go too.
  void forget(const SDL_Texture* picture);
  // Called once a frame is drawn: pixels not drawn for k_keep_frames frames go. The texts'
  // textures, which say nothing when they go, are kept longer than this after their last draw, so
  // that no pixels outlive their texture.
  void end_frame();
  long long bytes() const;

  static constexpr std::uint64_t k_keep_frames = 30;

private:
  struct Kept {
    const SDL_Texture* picture = nullptr;
    SDL_Rect part{};
    // In tiles of 4 x 4; which tiles have their pixels all alike, and their colour.
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> alike;
    std::vector<std::uint32_t> colour;
    std::uint64_t last_frame = 0;
  };
  Kept* find(const SDL_Texture* picture, const SDL_Rect& part);

  std::vector<Kept> m_kept;
  std::uint64_t m_frame = 0;
};

} // namespace wb::host
