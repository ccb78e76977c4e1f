#pragma once

#include <optional>

namespace wb {

struct PaperMillimetres {
  int width = 0;
  int height = 0;
};

// The paper size of the user's locale (LC_PAPER, as LC_ALL and LANG set it), in whole
// millimetres; nothing where the platform does not say.
std::optional<PaperMillimetres> locale_paper_size();

} // namespace wb
