/*
 * Binds both component types to the names templates use for them; changing a string breaks
 * templates that name it.
 */
#include "engine/platform/particle_classes.h"

#include "engine/core/class_registry.h"
#include "engine/platform/object_pool.h"
#include "engine/platform/particle_emitter.h"

namespace wb {

void register_particle_classes(ClassRegistry& registry) {
  registry.add<ParticleEmitter>("ParticleEmitter");
  registry.add<ObjectPool>("ObjectPool");
}

} // namespace wb
