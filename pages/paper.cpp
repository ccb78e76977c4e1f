/*
 * Turns a paper into its size in points, and a size in millimetres or the user's locale into a
 * paper, with A4 wherever US Letter is not matched.
 */
#include "pages/paper.h"

#include "engine/platform/locale_paper.h"

PaperSize SizeOf(Paper paper) {
  switch (paper) {
  case Paper::Letter: return {8.5 * 72.0, 11.0 * 72.0};
  case Paper::A4: break;
  }
  return {210.0 * k_points_per_mm, 297.0 * k_points_per_mm};
}

std::string_view PaperName(Paper paper) { return paper == Paper::Letter ? "US Letter" : "A4"; }

Paper PaperFromMillimetres(int width_mm, int height_mm) {
  // US Letter is 215.9 by 279.4 mm, which rounds to these numbers. The order counts: 279 by 216
  // gives A4.
  return width_mm == 216 && height_mm == 279 ? Paper::Letter : Paper::A4;
}

Paper DefaultPaper() {
  if (std::optional<wb::PaperMillimetres> size = wb::locale_paper_size())
    return PaperFromMillimetres(size->width, size->height);
  return Paper::A4;
}
