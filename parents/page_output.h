#pragma once

#include "pages/page_document.h"

#include "engine/assets/picture.h"

#include <string>

// What the parents' screens do with pages they made: a preview picture of a page, printing, and
// saving for the parent to keep. Each answers with the line the screen shows the parent.
namespace PageOutput {

// The faces of the app's pages, opened once.
const PageFonts& Fonts();
// A page drawn for the screen: pixels_per_mm across (about 1.6 fills a panel of the parents' area).
wb::Picture Preview(const PageDocument& document, size_t page, double pixels_per_mm);
std::string Print(const PageDocument& document);
// file_stem is the document's name without ".pdf".
std::string Save(const PageDocument& document, const std::string& file_stem);

} // namespace PageOutput
