#pragma once

#include "engine/ui/draw_command.h"
#include "engine/ui/particle_quad.h"
#include "host/dirty_rects.h"

#include <SDL_rect.h>
#include <span>
#include <vector>

namespace wb::host {

// Decides, frame by frame, what of the screen to draw again. It remembers the last frame's
// commands with the pixels each may touch, and compares the new ones with them:
// - the unchanged commands at the bottom of the list are the layer, composed once into a texture
//   and kept while none of them changes (taken in once they have stayed the same over two
//   frames that changed, so that a screen fading as a whole does not compose a layer each frame);
// - the places of changed commands, before and after, are dirty, grown until every command over
//   a dirty pixel lies wholly inside the dirty rectangles, so that drawing those commands over the
//   layer gives the same pixels as drawing everything;
// - nothing changed: nothing to draw.
class LayerPlanner {
public:
  struct Plan {
    // False when the screen stays as it is.
    bool redraw = false;
    // The whole screen is drawn again (the dirty rectangles then cover it).
    bool whole = false;
    // More than zero: compose the commands [0, compose) into the layer before drawing.
    size_t compose = 0;
    // The commands below base are in the layer; the dirty rectangles are copied from it (or
    // cleared to black for a base of 0), then the included commands above it are drawn.
    size_t base = 0;
    DirtyRects dirty;
    std::vector<char> included;
  };

  // The next plan draws the whole screen and composes the layer afresh.
  void invalidate();
  // bounds[i] is what commands[i] may touch (empty when it draws nothing).
  const Plan& plan(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                   std::span<const SDL_Rect> bounds, int screen_w, int screen_h);
  size_t layer_count() const { return m_layer_count; }

  // Above this share of the screen, drawing it all costs less than many pieces.
  static constexpr double k_whole_share = 0.7;

private:
  bool same(size_t i, const DrawCommand& c, std::span<const ParticleQuad> particles) const;
  size_t stable_prefix(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles) const;
  void mark_changed(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                    std::span<const SDL_Rect> bounds, size_t from);
  void include_covered(std::span<const SDL_Rect> bounds);
  void remember(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                std::span<const SDL_Rect> bounds);

  Plan m_plan;
  std::vector<DrawCommand> m_commands;
  std::vector<ParticleQuad> m_particles;
  std::vector<SDL_Rect> m_bounds;
  size_t m_layer_count = 0;
  size_t m_last_stable = 0;
  int m_screen_w = 0;
  int m_screen_h = 0;
  bool m_whole = true;
};

} // namespace wb::host
