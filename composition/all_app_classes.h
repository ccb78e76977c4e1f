#pragma once

namespace wb {
class ClassRegistry;
}

// Registers every component class of the app, each folder's own, so that scenes and templates can
// name them. The host and the tests hand it to the engine.
void RegisterAllAppClasses(wb::ClassRegistry& registry);
