#pragma once

#include "engine/assets/picture.h"
#include "engine/core/registered.h"
#include "engine/ui/graphic.h"

namespace wb {

// A picture drawn into the object's rectangle, tinted by the colour; without a picture, a plain
// rectangle of the colour. The fill amount shows only the left part of it (0 nothing, 1 all).
class Image : public Registered<Image, Graphic> {
public:
  Image() = default;

  // An empty picture draws the plain rectangle.
  const Picture& picture() const { return m_picture; }
  void set_picture(Picture picture) { m_picture = std::move(picture); }

  float fill_amount() const { return m_fill_amount; }
  // Clamped to 0..1.
  void set_fill_amount(float amount);

  // Keeps the picture's proportions inside the rectangle instead of stretching it.
  bool preserve_aspect() const { return m_preserve_aspect; }
  void set_preserve_aspect(bool on) { m_preserve_aspect = on; }

  static void bind(ClassBinder<Image>& c);

private:
  Picture m_picture;
  float m_fill_amount = 1.0f;
  bool m_preserve_aspect = false;
};

} // namespace wb
