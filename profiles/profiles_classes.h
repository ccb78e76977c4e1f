#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the profile store and of the screens that manage children, so that scenes and
// templates can name them.
void RegisterProfilesClasses(wb::ClassRegistry& registry);
