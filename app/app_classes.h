#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of start-up and the shared UI services, so that scenes and templates can name them.
void RegisterAppClasses(wb::ClassRegistry& registry);
