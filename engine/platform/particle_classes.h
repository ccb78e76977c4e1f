#pragma once

namespace wb {

class ClassRegistry;

// Makes the particle and pool components available to templates by class name
// ("ParticleEmitter", "ObjectPool").
void register_particle_classes(ClassRegistry& registry);

} // namespace wb
