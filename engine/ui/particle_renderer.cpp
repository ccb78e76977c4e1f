/*
 * Looks the emitter up on the object at each call, keeping no pointer, and binds the picture as
 * "sprite".
 */
#include "engine/ui/particle_renderer.h"

#include "engine/assets/resource_types.h"
#include "engine/core/object.h"
#include "engine/platform/particle_emitter.h"

namespace wb {

const ParticleEmitter* ParticleRenderer::emitter() const { return object().get_component<ParticleEmitter>(); }

void ParticleRenderer::bind(ClassBinder<ParticleRenderer>& c) { c.field("sprite", &ParticleRenderer::m_picture); }

} // namespace wb
