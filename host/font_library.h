#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace wb::host {

// The app's typefaces: "words" (the word cards, letter shapes made for beginning readers) and "ui"
// (everything else). A text naming another font is drawn in the UI face, with one log line per
// name. A face that cannot be opened draws nothing.
//
// Letters a face lacks (a name in Cyrillic, Han or Devanagari in the Latin UI face) are drawn in
// the first of the fallback faces that has them: a text is cut into runs, each in one face and one
// script, shaped on its own (conjuncts, right-to-left) and set side by side on one baseline. What
// no face has is left to the text's own face, which draws its box.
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
    std::vector<std::filesystem::path> fallbacks; // tried in order
  };
  // A piece of one line of text in one face. Its font is set to the run's script and direction
  // by shape(), which must be called before the run is measured or drawn.
  struct Run {
    TTF_Font* font = nullptr;
    std::string text;
    std::uint32_t script = 0; // a HarfBuzz script tag; 0 when the run has no letters of any script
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

  // The runs of one line (no line breaks) at a pixel size: one run when the face has every
  // character. Each run's font is set to that size; empty when the face cannot be opened.
  std::vector<Run> runs(std::string_view font_name, int pixel_size, std::string_view line);
  // Sets the run's font to shape as the run's script says.
  static void shape(const Run& run);
  // The width in pixels of the text as drawn at the size: its widest line, each line the sum of
  // its runs. Measuring and drawing both go through runs(), so that they agree.
  int width_of(std::string_view font_name, int pixel_size, std::string_view text);

  static constexpr int k_max_size = 512;

  // The faces of this build (Debian's Andika and Quicksand and the fallback faces, or what the
  // build was told).
  static Faces installed_faces();

private:
  // The fallback face (opened the first time it is needed) with the character; null if none has it.
  TTF_Font* fallback_for(char32_t c, int pixel_size);
  TTF_Font* open(const std::string& key, const std::filesystem::path& file, int pixel_size);

  struct OpenFace {
    TTF_Font* font = nullptr; // null once opening failed, so that the failure is logged once
    int size = 0;
  };
  Faces m_faces;
  std::map<std::string, OpenFace, std::less<>> m_open;
  std::map<std::string, bool, std::less<>> m_warned;
};

} // namespace wb::host
