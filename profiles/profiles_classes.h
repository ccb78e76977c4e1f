#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the profile store, so that scenes and templates can name them.
void RegisterProfilesClasses(wb::ClassRegistry& registry);
