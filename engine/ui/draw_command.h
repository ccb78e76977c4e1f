#pragma once

#include "engine/assets/picture.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

#include <cstddef>
#include <optional>
#include <string>

namespace wb {

// One thing for the host's renderer to draw, in screen pixels (origin top-left, y down). The
// rectangle is the control's before rotation; the renderer turns it about the pivot by rotation
// degrees, counter-clockwise as seen on the screen, and mirrors it where the object's scale is
// negative.
//
// A Particles command draws one emitter's particles, all with its picture and tint: they are the
// quads [particle_first, particle_first + particle_count) of the draw list's particle buffer, so
// that the list holds no per-particle commands and the draw path allocates nothing per particle.
struct DrawCommand {
  enum class Kind { Image, Text, Particles };

  Kind kind = Kind::Image;
  Rect rect;
  Vec2 pivot{};
  float rotation = 0.0f;
  bool flip_x = false;
  bool flip_y = false;
  // The tint (with its alpha) of an image, or the colour of a text.
  Color color{};
  // The screen rectangle outside which nothing of the command shows, when a mask clips it.
  std::optional<Rect> clip;

  // Images. An empty picture is a plain rectangle of the colour. The fill shows the left part.
  Picture picture;
  float fill_amount = 1.0f;
  bool preserve_aspect = false;

  // Texts. The size is in pixels; the caret, in characters, is -1 when there is none.
  std::string text;
  std::string font;
  float font_size = 0.0f;
  Text::Alignment alignment = Text::Alignment::UpperLeft;
  bool outline = false;
  Color outline_color{};
  float outline_width = 0.0f;
  int caret = -1;
  // Best fit: 0 draws the text at its size whatever its length; more, the smallest size in pixels
  // it may shrink to before it is cut short with an ellipsis to fit the rectangle.
  float fit_min_size = 0.0f;

  // Particles.
  std::size_t particle_first = 0;
  std::size_t particle_count = 0;

  bool operator==(const DrawCommand& other) const;
};

} // namespace wb
