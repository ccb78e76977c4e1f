#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the catalogue, the home screen, the book and play, so that scenes and templates
// can name them.
void RegisterLearningClasses(wb::ClassRegistry& registry);
