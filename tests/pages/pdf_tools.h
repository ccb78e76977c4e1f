#pragma once

#include "pages/picture_surface.h"

#include <cairo.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// What poppler's tools say of a PDF: its pages and their size, its fonts, its text, a page drawn
// small. The tools are run as programs, as a reader of the file would.
namespace pdf_tools {

inline std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), read);
    pclose(pipe);
  }
  return out;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

inline void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Info(const std::filesystem::path& pdf) { return Run("pdfinfo " + Quoted(pdf) + " 2>&1"); }
// The value of one "Name:   value" line of pdfinfo's answer; empty when there is none.
inline std::string Field(const std::string& info, const std::string& name) {
  const std::string key = "\n" + name + ":";
  size_t at = ("\n" + info).find(key);
  if (at == std::string::npos) return {};
  at += key.size() - 1;
  const size_t end = info.find('\n', at);
  std::string value = info.substr(at, end == std::string::npos ? std::string::npos : end - at);
  value.erase(0, value.find_first_not_of(' '));
  return value;
}

inline std::string Fonts(const std::filesystem::path& pdf) { return Run("pdffonts " + Quoted(pdf) + " 2>&1"); }
inline std::string Text(const std::filesystem::path& pdf) { return Run("pdftotext " + Quoted(pdf) + " - 2>&1"); }

// Page 1 drawn by poppler at dpi, grey.
inline PictureSurface Rendered(const std::filesystem::path& pdf, int dpi) {
  const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-render");
  Run("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile -gray -png " + Quoted(pdf) + " " + Quoted(stem));
  const std::string png = stem.string() + ".png";
  return PictureSurface(cairo_image_surface_create_from_png(png.c_str()));
}

// The share of pixels whose grey differs by more than 64 of 255, and the mean difference; a
// page of another size differs everywhere.
struct Difference {
  double differing = 1.0;
  double mean = 255.0;
};

inline int Grey(const PictureSurface& image, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  const cairo_format_t format = cairo_image_surface_get_format(image.get());
  if (format == CAIRO_FORMAT_A8) return data[y * stride + x];
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, data + y * stride + 4 * x, 4);
  return static_cast<int>(((pixel >> 16) & 0xff) * 30 + ((pixel >> 8) & 0xff) * 59 + (pixel & 0xff) * 11) / 100;
}

inline Difference Compare(const PictureSurface& one, const PictureSurface& other) {
  if (!one || !other || one.width() != other.width() || one.height() != other.height()) return {};
  cairo_surface_flush(one.get());
  cairo_surface_flush(other.get());
  long differing = 0, total = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) {
      const int d = std::abs(Grey(one, x, y) - Grey(other, x, y));
      total += d;
      if (d > 64) ++differing;
    }
  const double pixels = static_cast<double>(one.width()) * one.height();
  return {static_cast<double>(differing) / pixels, static_cast<double>(total) / pixels};
}

} // namespace pdf_tools
