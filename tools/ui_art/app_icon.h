#pragma once

#include "tools/common/premultiplied_image.h"

namespace wb::tools {

// The app's icon for menus and launchers: a flower in bloom on a rounded tile of sky, drawn
// anew at each size so that every size is crisp.
PremultipliedImage app_icon(int size);

} // namespace wb::tools
