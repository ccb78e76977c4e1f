#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace wb::host {

class FontLibrary;

// Rendered texts, white on transparent so that one texture serves every colour and alpha (the
// renderer tints it). A text is rendered once per face, pixel size, outline width and alignment
// of its lines, and dropped once it has not been drawn for a while.
class TextTextures {
public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  enum class LineAlign : std::uint8_t { Left, Center, Right };

  TextTextures(SDL_Renderer& renderer, FontLibrary& fonts) : m_renderer(&renderer), m_fonts(&fonts) {}
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The text as drawn; an empty texture for empty text or a font that cannot be opened. An outline
  // of n pixels renders the glyphs' outline alone, n pixels wider on every side.
  Rendered get(const std::string& font_name, int pixel_size, int outline, LineAlign align, const std::string& text);

  // A best-fit text: the largest size from pixel_size down to min_size at which its widest line is
  // at most `width` pixels wide, and at min_size, if it is still wider, its first characters with
  // an ellipsis after them. Measured as get() draws it.
  struct Fitted {
    int size = 0;
    std::string text;
  };
  const Fitted& fit(const std::string& font_name, int pixel_size, int min_size, int width, const std::string& text);

  // Called once per drawn frame: textures not drawn in the last k_keep_frames frames go.
  void end_frame();
  size_t size() const { return m_entries.size(); }

  static constexpr std::uint64_t k_keep_frames = 120;

private:
  using Key = std::tuple<std::string, int, int, LineAlign, std::string>;
  struct Entry {
    Rendered rendered;
    std::uint64_t last_used = 0;
  };

  SDL_Renderer* m_renderer;
  FontLibrary* m_fonts;
  std::map<Key, Entry> m_entries;
  using FitKey = std::tuple<std::string, int, int, int, std::string>;
  struct FitEntry {
    Fitted fitted;
    std::uint64_t last_used = 0;
  };
  std::map<FitKey, FitEntry> m_fits;
  std::uint64_t m_frame = 0;
};

} // namespace wb::host
