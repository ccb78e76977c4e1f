#pragma once

#include "engine/assets/picture.h"
#include "engine/assets/sound_clip.h"
#include "engine/core/field_context.h"

#include <type_traits>

namespace wb {

// Pictures and sound clips are fields loaded by path from the resource folder: a component class
// that declares a Picture or SoundClip field includes this header before its bind().
template <> struct ResourceType<Picture> : std::true_type {};
template <> struct ResourceType<SoundClip> : std::true_type {};

} // namespace wb
