#pragma once

namespace wb {
class ClassRegistry;
}

// Registers the component classes of the sound switches and the music, so that scenes and templates can name them.
void RegisterAudioClasses(wb::ClassRegistry& registry);
