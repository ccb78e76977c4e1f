#pragma once

#include "pages/page_fonts.h"
#include "pages/page_painter.h"
#include "pages/paper.h"
#include "pages/picture_surface.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pages to print: each page is a drawing function, run again for every surface it goes to, so the
// PDF that is printed or saved and the picture shown as its preview come from the same code.
class PageDocument {
public:
  using DrawPage = std::function<void(PagePainter&)>;

  PageDocument(Paper paper, std::string title) : m_paper(paper), m_title(std::move(title)) {}

  void add_page(DrawPage page) { m_pages.push_back(std::move(page)); }
  size_t page_count() const { return m_pages.size(); }
  Paper paper() const { return m_paper; }
  const std::string& title() const { return m_title; }

  // The whole document as PDF, its fonts embedded as subsets; empty if cairo failed.
  std::vector<std::uint8_t> Pdf(const PageFonts& fonts) const;
  // One page as an image on white, pixels_per_mm across (3.8 is about 96 dpi).
  PictureSurface Render(size_t page, double pixels_per_mm, const PageFonts& fonts) const;

private:
  Paper m_paper;
  std::string m_title;
  std::vector<DrawPage> m_pages;
};
