// Draws the app's UI art: white shapes that the app tints, a soft shadow, an open book for the
// page-turn transition and a white pixel for flat fills; or the app's icon for the desktop's
// icon theme, one file per size in the theme's layout (OUT_DIR/NxN/apps/app.wordbloom.png).
//
//   ui_art OUT_DIR
//   ui_art --app-icon OUT_DIR SIZE...

#include "tools/common/png_file.h"
#include "tools/ui_art/app_icon.h"
#include "tools/ui_art/ui_art_pieces.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr int k_max_icon_size = 1024;

void write_ui_art(const std::filesystem::path& out_dir) {
  std::filesystem::create_directories(out_dir);
  for (const auto& piece : wb::tools::ui_art_pieces())
    wb::tools::write_png((out_dir / (piece.name + ".png")).string(), piece.draw().to_straight());
}

void write_app_icon(const std::filesystem::path& theme_dir, std::string_view size_text) {
  const int size = std::stoi(std::string(size_text));
  if (size < 16 || size > k_max_icon_size) throw std::invalid_argument("icon size out of 16..1024");
  const std::string name = std::to_string(size) + "x" + std::to_string(size);
  const std::filesystem::path dir = theme_dir / name / "apps";
  std::filesystem::create_directories(dir);
  wb::tools::write_png((dir / "app.wordbloom.png").string(), wb::tools::app_icon(size).to_straight());
}

} // namespace

int main(int argc, char** argv) {
  const bool icons = argc >= 4 && std::string_view(argv[1]) == "--app-icon";
  if (argc != 2 && !icons) {
    std::fputs("usage: ui_art OUT_DIR\n       ui_art --app-icon OUT_DIR SIZE...\n", stderr);
    return 2;
  }
  try {
    if (!icons) {
      write_ui_art(argv[1]);
      return 0;
    }
    for (int i = 3; i < argc; ++i) write_app_icon(argv[2], argv[i]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ui_art: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
