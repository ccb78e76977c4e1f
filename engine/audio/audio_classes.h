#pragma once

namespace wb {

class ClassRegistry;

// Makes the audio components available to templates by class name ("AudioSource").
void register_audio_classes(ClassRegistry& registry);

} // namespace wb
