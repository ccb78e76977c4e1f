#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace wb::host {

// The app's typefaces: "words" (the word cards, letter shapes made for beginning readers) and "ui"
// (everything else). A text naming another font is drawn in the UI face, with one log line per
// name. A face that cannot be opened draws nothing.
//
// Each face is opened once and set to the pixel size asked for. A font opened per size would keep
// its own copy of the face's tables and glyph cache, and a text that grows and shrinks as it is
// pressed passes through dozens of sizes: those copies added up to megabytes.
class FontLibrary {
public:
  static constexpr std::string_view k_words = "words";
  static constexpr std::string_view k_ui = "ui";

  struct Faces {
    std::filesystem::path words;
    std::filesystem::path ui;
  };
  // SDL2_ttf must be initialised for as long as the library lives.
  explicit FontLibrary(Faces faces);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face a font name stands for: k_words or k_ui.
  std::string_view face_of(std::string_view font_name);
  // The font of that face at a pixel size (clamped to 1..k_max_size); null if it cannot be opened.
  // It stays at that size until the next call for the same face: use it before asking again.
  TTF_Font* font(std::string_view font_name, int pixel_size);
  // How many fonts are open (at most one per face).
  size_t open_count() const;

  static constexpr int k_max_size = 512;

  // The faces of this build (Debian's Andika and Quicksand, or what the build was told).
  static Faces installed_faces();

private:
  struct OpenFace {
    TTF_Font* font = nullptr; // null once opening failed, so that the failure is logged once
    int size = 0;
  };
  Faces m_faces;
  std::map<std::string, OpenFace, std::less<>> m_open;
  std::map<std::string, bool, std::less<>> m_warned;
};

} // namespace wb::host
