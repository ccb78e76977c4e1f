/*
 * Adds AudioSource to the given registry under its own class name.
 */
#include "engine/audio/audio_classes.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_registry.h"

namespace wb {

void register_audio_classes(ClassRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

} // namespace wb
