#pragma once

#include "engine/core/math.h"
#include "engine/ui/draw_command.h"
#include "engine/ui/particle_quad.h"
#include "engine/ui/rect.h"
#include "host/layer_planner.h"
#include "host/picture_textures.h"
#include "host/scaled_copies.h"
#include "host/text_textures.h"
#include "host/turned_picture.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace wb::host {

class FontLibrary;

// Draws the user interface's draw list with an SDL renderer: the window's, or a software renderer
// on a memory surface for screenshots, so that both show the same. Pictures are tinted, faded,
// filled from the left, mirrored, turned about their pivot, stretched or kept in proportion;
// texts are drawn in their font, size, colour, alignment and outline, with the caret of a focused
// input field; particles are drawn as their picture, kept in proportion, at each quad's place, size
// and tint. Commands are drawn in order, each over the ones before, each inside its clip.
//
// With layers cached, a frame is kept in a texture of its own and only what changed is drawn
// again: the unchanged commands at the bottom of the list (backgrounds, the frame, the title) are
// composed once into a second texture, and the rectangles that changed or moving commands touch,
// before and after, are copied back from it and have the commands over them drawn again. The
// pixels are the same as drawing every command afresh.
//
// On a software renderer, a picture drawn at one size over several frames is drawn from a copy
// scaled once to that size (ScaledCopies), cached or not, so that a moving card costs plain copies;
// a turned picture or text is sampled, tinted and blended onto the output in one pass of our own
// (TurnedPicture), from its pixels read back once.
class Renderer {
public:
  struct Options {
    bool cache_layers = true;
    // The pixel format of the cached layers: the output's, so that copying them out converts
    // nothing.
    std::uint32_t layer_format = SDL_PIXELFORMAT_RGBA32;
    // The surface in memory a software renderer was made for, whose pixels a turned picture is
    // blended into directly (a window's renderer finds its window's own).
    SDL_Surface* surface = nullptr;
  };
  // What the last draw() did, for benchmarks and tests.
  struct FrameStats {
    size_t commands_drawn = 0;
    long long pixels_redrawn = 0;
    bool layer_composed = false;
  };

  Renderer(SDL_Renderer& renderer, FontLibrary& fonts) : Renderer(renderer, fonts, Options{}) {}
  Renderer(SDL_Renderer& renderer, FontLibrary& fonts, Options options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the commands onto the renderer's output, black where nothing is drawn; the caller
  // presents (a window) or reads the pixels (a screenshot). Particle commands draw their quads out
  // of particles (the draw list's buffer). False when the output did not change, so that there
  // is nothing to present.
  bool draw(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles = {});
  // The output lost its pixels (a window uncovered, a video shown over it): the next draw()
  // draws the whole screen again.
  void invalidate();

  // For checks of what the screen shows. The screen pixels a command may touch (inside its clip),
  // empty when it draws nothing; and the commands drawn afresh inside one area of the output alone
  // (each also inside its own clip), over black, nothing cached and nothing else touched. The
  // commands' bounds may be given, from drawn_bounds, so that a caller drawing many areas of one
  // screen measures each command once.
  SDL_Rect drawn_bounds(const DrawCommand& c) { return bounds_of(c, {}); }
  void draw_area(std::span<const DrawCommand> commands, const SDL_Rect& area, std::span<const SDL_Rect> bounds = {});

  const FrameStats& last_frame() const { return m_stats; }
  // The parts of the output the last draw() changed, so that only those need be presented.
  std::span<const SDL_Rect> changed() const { return m_changed; }
  // Whether the output is a surface in memory (the window's own, or a screen's), which can be
  // presented in parts.
  bool software() const { return m_output_keeps_pixels; }

  SDL_Renderer& sdl() const { return *m_sdl; }
  const PictureTextures& pictures() const { return m_pictures; }
  const TextTextures& texts() const { return m_texts; }

private:
  void draw_uncached(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles);
  // Draws the commands [first, last) that `included` marks (all when it is empty).
  void draw_range(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles, size_t first,
                  size_t last, const std::vector<char>* included = nullptr);
  void draw_command(const DrawCommand& c, std::span<const ParticleQuad> particles);
  // The screen pixels the command may touch, empty when it draws nothing.
  SDL_Rect bounds_of(const DrawCommand& c, std::span<const ParticleQuad> particles);
  // Makes the layer (and frame) textures for a w x h output; false when SDL cannot.
  bool ensure_layers(int w, int h);
  void drop_layers();
  void redraw_dirty(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                    const LayerPlanner::Plan& plan);
  void show_frame();
  void set_target(SDL_Texture* texture);
  // Limits drawing to the clip's pixels (everywhere without one); false when it holds none.
  bool clip_to(const std::optional<Rect>& clip);
  // Every picture, text and rectangle goes through here: drawn, or while measuring, its turned
  // rectangle added to the bounds.
  void copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Color tint, const DrawCommand& c,
            bool picture = false);
  // The picture's copy at the size dst is drawn at (its texture when it is drawn at its own size);
  // src and dst then describe the copy.
  static SDL_Rect part_drawn(SDL_Texture* texture, const SDL_Rect* src);
  ScaledCopies::Found scaled(SDL_Texture* texture, const SDL_Rect*& src, SDL_FRect& dst);
  // A turned picture on a software output, drawn by TurnedPicture; false where it was not.
  bool draw_turned(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Color tint, const DrawCommand& c);
  SDL_Surface* output_surface() const;
  void fill_plain(SDL_FRect dst, Color colour);
  void end_frame();
  void draw_image(const DrawCommand& c);
  void draw_text(const DrawCommand& c);
  void draw_particles(const DrawCommand& c, std::span<const ParticleQuad> particles);
  void draw_caret(const DrawCommand& c, Vec2 text_at, float text_width, int pixel_size);

  SDL_Renderer* m_sdl;
  FontLibrary* m_fonts;
  // Before the pictures, which tell it of each texture they free.
  ScaledCopies m_copies;
  TurnedPicture m_turned;
  PictureTextures m_pictures;
  TextTextures m_texts;
  // A white pixel: plain rectangles are drawn with it, so that they turn like pictures.
  SDL_Texture* m_white = nullptr;
  // The clip the SDL renderer is set to, so that it changes only where the commands' clips do.
  std::optional<SDL_Rect> m_clip;
  // While measuring, copies are not drawn but gathered into m_measured, inside m_measure_clip.
  bool m_measuring = false;
  SDL_FRect m_measured{};
  bool m_measured_any = false;
  std::optional<SDL_Rect> m_measure_clip;
  Options m_options;
  LayerPlanner m_planner;
  std::vector<SDL_Rect> m_bounds;
  // The composed bottom layer, and the frame kept between draws where the output itself does not
  // keep its pixels (a window's back buffer); a software output is drawn into directly.
  SDL_Texture* m_layer = nullptr;
  SDL_Texture* m_frame = nullptr;
  bool m_output_keeps_pixels = false;
  bool m_layers_failed = false;
  int m_layer_w = 0;
  int m_layer_h = 0;
  FrameStats m_stats;
  std::vector<SDL_Rect> m_changed;
};

} // namespace wb::host
