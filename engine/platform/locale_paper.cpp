#include "engine/platform/locale_paper.h"

#include <clocale>
#include <cstdint>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif

namespace wb {

std::optional<PaperMillimetres> locale_paper_size() {
#if defined(__GLIBC__)
  // A locale of its own, so that the program's global locale (the "C" one its number formats rely
  // on) is left as it is.
  locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (!paper) return std::nullopt;
  const auto word = [paper](nl_item item) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(item, paper)));
  };
  PaperMillimetres size{word(_NL_PAPER_WIDTH), word(_NL_PAPER_HEIGHT)};
  freelocale(paper);
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
#else
  return std::nullopt;
#endif
}

} // namespace wb
