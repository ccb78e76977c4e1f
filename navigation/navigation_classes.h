#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the screen stack, its windows and the input gate, so that scenes and templates can
// name them.
void RegisterNavigationClasses(wb::ClassRegistry& registry);
