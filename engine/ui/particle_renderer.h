#pragma once

#include "engine/assets/picture.h"
#include "engine/core/registered.h"
#include "engine/ui/graphic.h"

namespace wb {

class ParticleEmitter;

// Draws the particles of the ParticleEmitter on its own object, each as its picture at the
// particle's place, size and colour (tinted by this control's colour), in the drawing layer and
// scene order of its object like any other control. A particle's size is the longer side of its
// picture, which keeps its proportions. Particles never catch touches.
class ParticleRenderer : public Registered<ParticleRenderer, Graphic> {
public:
  ParticleRenderer() { set_raycast_target(false); }

  const Picture& picture() const { return m_picture; }
  void set_picture(Picture picture) { m_picture = std::move(picture); }

  // The emitter beside it, or nullptr.
  const ParticleEmitter* emitter() const;

  // Template fields: "sprite" and those of every control.
  static void bind(ClassBinder<ParticleRenderer>& c);

private:
  Picture m_picture;
};

} // namespace wb
