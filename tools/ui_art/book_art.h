#pragma once

#include "tools/common/premultiplied_image.h"

namespace wb::tools {

// An open picture book (1024 x 640): a coral cover with two cream pages that dip gently towards
// the spine, each with a few ruled lines.
PremultipliedImage open_book();
// The book's right-hand page alone, its spine on the left edge, for the page that turns over.
PremultipliedImage book_page();

} // namespace wb::tools
