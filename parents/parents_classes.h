#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the parents' area, so that scenes and templates can name them.
void RegisterParentsClasses(wb::ClassRegistry& registry);
