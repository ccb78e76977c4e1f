#pragma once

#include "tools/common/premultiplied_image.h"

namespace wb::tools {

// A white balloon on its string for the celebration particles, shaded in greys so that a tint
// gives a coloured balloon with a shine on its upper left.
PremultipliedImage balloon();

} // namespace wb::tools
