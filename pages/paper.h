#pragma once

#include <optional>
#include <string_view>

// The two paper sizes a page is laid out for, in PostScript points (1/72 inch), and the margin
// every page keeps free on each side.
enum class Paper { A4, Letter };

struct PaperSize {
  double width = 0.0;
  double height = 0.0;
};

constexpr double k_points_per_mm = 72.0 / 25.4;
constexpr double k_page_margin_mm = 10.0;
constexpr double k_page_margin = k_page_margin_mm * k_points_per_mm;

PaperSize SizeOf(Paper paper);
std::string_view PaperName(Paper paper);
// The paper of a size given in whole millimetres: US Letter for 216 × 279, A4 for anything else.
Paper PaperFromMillimetres(int width_mm, int height_mm);
// The paper the user's locale asks for, else A4.
Paper DefaultPaper();
