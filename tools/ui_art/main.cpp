// Draws the app's UI art: white shapes that the app tints, a soft shadow, an open book for the
// page-turn transition and a white pixel for flat fills.
//
//   ui_art OUT_DIR

#include "tools/common/png_file.h"
#include "tools/ui_art/ui_art_pieces.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: ui_art OUT_DIR\n", stderr);
    return 2;
  }
  try {
    std::filesystem::path const out_dir = argv[1];
    std::filesystem::create_directories(out_dir);
    for (const auto& piece : wb::tools::ui_art_pieces())
      wb::tools::write_png((out_dir / (piece.name + ".png")).string(), piece.draw().to_straight());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ui_art: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
