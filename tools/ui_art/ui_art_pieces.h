#pragma once

#include "tools/common/premultiplied_image.h"

#include <functional>
#include <string>
#include <vector>

namespace wb::tools {

struct UiArtPiece {
  std::string name;
  std::function<PremultipliedImage()> draw;
};

// Every piece of UI art, by file name without extension.
std::vector<UiArtPiece> ui_art_pieces();

} // namespace wb::tools
