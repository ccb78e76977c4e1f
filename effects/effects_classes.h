#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the animation recipes, the screen-shape adaptation and the particle
// effects, so that scenes and templates can name them.
void RegisterEffectsClasses(wb::ClassRegistry& registry);
