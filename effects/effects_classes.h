#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the animation recipes and the screen-shape adaptation, so that scenes and
// templates can name them.
void RegisterEffectsClasses(wb::ClassRegistry& registry);
