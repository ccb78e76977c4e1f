#pragma once

namespace wb {
class ClassRegistry;
}

// Registers every component class of the app, so that scenes and templates can name them.
void RegisterAppClasses(wb::ClassRegistry& registry);
