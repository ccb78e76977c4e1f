#pragma once

#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "host/picture_textures.h"
#include "host/text_textures.h"

#include <SDL_rect.h>
#include <optional>
#include <span>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb {
struct DrawCommand;
struct ParticleQuad;
} // namespace wb

namespace wb::host {

class FontLibrary;

// Draws the user interface's draw list with an SDL renderer: the window's, or a software renderer
// on a memory surface for screenshots, so that both show the same. Pictures are tinted, faded,
// filled from the left, mirrored, turned about their pivot, stretched or kept in proportion;
// texts are drawn in their font, size, colour, alignment and outline, with the caret of a focused
// input field; particles are drawn as their picture, kept in proportion, at each quad's place, size
// and tint. Commands are drawn in order, each over the ones before, each inside its clip.
class Renderer {
public:
  Renderer(SDL_Renderer& renderer, FontLibrary& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to black and draws; the caller presents (a window) or reads the pixels (a screenshot).
  // Particle commands draw their quads out of particles (the draw list's buffer).
  void draw(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles = {});

  SDL_Renderer& sdl() const { return *m_sdl; }
  const PictureTextures& pictures() const { return m_pictures; }
  const TextTextures& texts() const { return m_texts; }

private:
  // Limits drawing to the clip's pixels (everywhere without one); false when it holds none.
  bool clip_to(const std::optional<Rect>& clip);
  void draw_image(const DrawCommand& c);
  void draw_text(const DrawCommand& c);
  void draw_particles(const DrawCommand& c, std::span<const ParticleQuad> particles);
  void draw_caret(const DrawCommand& c, Vec2 text_at, float text_width, int pixel_size);

  SDL_Renderer* m_sdl;
  FontLibrary* m_fonts;
  PictureTextures m_pictures;
  TextTextures m_texts;
  // A white pixel: plain rectangles are drawn with it, so that they turn like pictures.
  SDL_Texture* m_white = nullptr;
  // The clip the SDL renderer is set to, so that it changes only where the commands' clips do.
  std::optional<SDL_Rect> m_clip;
};

} // namespace wb::host
