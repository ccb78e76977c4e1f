/*
 * Turns texts into cached SDL textures and finds the size at which a text fits a width. get()
 * renders through SDL_ttf on a cache miss: in one call when the whole text is in one face,
 * otherwise run by run through render_runs(). fit() only measures, and caches its answers in a map
 * of its own. Both stamp what they return with the current frame number, and end_frame() advances
 * that number and drops entries left unused too long.
 */
#include "host/text_textures.h"

#include "engine/core/log.h"
#include "engine/ui/utf8.h"
#include "host/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <string_view>
#include <vector>

namespace wb::host {

namespace {

int wrapped_align(TextTextures::LineAlign align) {
  switch (align) {
  case TextTextures::LineAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
  case TextTextures::LineAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
  case TextTextures::LineAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

// Empty lines are kept, so that line numbers and heights hold: "a\n" gives "a" and "", and an
// empty text gives one empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    if (end == text.size()) return lines;
    text.remove_prefix(end + 1);
  }
}

// At least one pixel each way, so that a text without width still yields a surface. The fill is
// white with zero alpha, matching the white glyphs laid over it.
SDL_Surface* blank_surface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
  return s;
}

// A text in more than one face: each line's runs rendered on their own, set side by side on one
// baseline, the lines one under another as the wrapped renderer would place them. The outline
// renders of the runs overlap where their rings meet, as one ring around the line.
SDL_Surface* render_runs(const std::vector<std::vector<FontLibrary::Run>>& lines, int outline,
                         TextTextures::LineAlign align, int line_height) {
  // A run's rendering, held until it is copied out: x is its pen position in the line, and ascent
  // serves to line up the baselines.
  struct Piece {
    SDL_Surface* surface;
    int x;
    int ascent;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
  };
  std::vector<Line> laid;
  int width = 0, height = 0;
  for (const auto& runs : lines) {
    Line line;
    for (const FontLibrary::Run& run : runs) {
      FontLibrary::shape(run);
      TTF_SetFontOutline(run.font, outline);
      SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      int advance = 0;
      // The outline goes back to 0 before measuring, so the advance is that of the plain glyphs.
      // The next run then starts where the plain text would continue, and the rings overlap.
      TTF_SetFontOutline(run.font, 0);
      TTF_SizeUTF8(run.font, run.text.c_str(), &advance, nullptr);
      // A run that cannot be rendered is left out and takes no width.
      if (!s) continue;
      line.pieces.push_back({s, line.width, TTF_FontAscent(run.font)});
      line.width += advance;
      line.ascent = std::max(line.ascent, TTF_FontAscent(run.font));
    }
    // This needs the line's final ascent, hence a second pass: with ascents of 20 and 16, the
    // second piece sits 4 pixels lower to share the baseline.
    for (const Piece& p : line.pieces) line.height = std::max(line.height, line.ascent - p.ascent + p.surface->h);
    line.height = std::max(line.height, line_height + 2 * outline);
    width = std::max(width, line.width + 2 * outline);
    // The outline margin counts once for the whole text. With a line skip of 24 and an outline of
    // 2, plain lines are 28 high; two of them take 28 + 24 = 52, the second starting at 24.
    height += laid.empty() ? line.height : line_height;
    laid.push_back(std::move(line));
  }
  SDL_Surface* out = blank_surface(width, height);
  int y = 0;
  for (Line& line : laid) {
    // The room left beside this line in the widest one: none of it goes before a left-aligned
    // line, half before a centred one, all before a right-aligned one.
    int free = width - (line.width + 2 * outline);
    int x0 = align == TextTextures::LineAlign::Left ? 0 : align == TextTextures::LineAlign::Center ? free / 2 : free;
    for (Piece& p : line.pieces) {
      if (out) {
        SDL_Rect at{x0 + p.x, y + line.ascent - p.ascent, p.surface->w, p.surface->h};
        // Blending lets a piece's transparent pixels leave the neighbour's overlapping ring in
        // place.
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(p.surface, nullptr, out, &at);
      }
      // Freed even when the output surface could not be made, since nothing else holds the pieces.
      SDL_FreeSurface(p.surface);
    }
    y += line_height;
  }
  return out;
}

} // namespace

TextTextures::~TextTextures() {
  for (auto& [key, entry] : m_entries)
    if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
}

TextTextures::Rendered TextTextures::get(const std::string& font_name, int pixel_size, int outline, LineAlign align,
                                         const std::string& text) {
  if (text.empty()) return {};
  // Keyed by face rather than by name, so font names that resolve to one face share a texture.
  Key key{std::string(m_fonts->face_of(font_name)), pixel_size, outline, align, text};
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    it->second.last_used = m_frame;
    return it->second.rendered;
  }
  Rendered r;
  if (TTF_Font* font = m_fonts->font(font_name, pixel_size)) {
    // Most texts are in the text's own face alone, drawn as a whole by the wrapped renderer.
    std::vector<std::vector<FontLibrary::Run>> lines;
    // A single run in another font is enough to send the whole text through render_runs().
    bool own_face = true;
    for (std::string_view line : lines_of(text)) {
      lines.push_back(m_fonts->runs(font_name, pixel_size, line));
      for (const FontLibrary::Run& run : lines.back()) own_face = own_face && run.font == font;
    }
    SDL_Surface* surface = nullptr;
    if (own_face) {
      for (const auto& runs : lines)
        if (!runs.empty()) FontLibrary::shape(runs.front());
      // The outline and the line alignment are settings of the shared font: set them for this
      // rendering only.
      TTF_SetFontOutline(font, outline);
      TTF_SetFontWrappedAlign(font, wrapped_align(align));
      // Wrapped rendering with no width limit breaks lines only at line breaks, which the plain
      // renderer would draw as boxes.
      surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
      TTF_SetFontOutline(font, 0);
    } else {
      surface = render_runs(lines, outline, align, TTF_FontLineSkip(font));
    }
    if (surface) {
      r.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
      r.width = surface->w;
      r.height = surface->h;
      SDL_FreeSurface(surface);
      if (r.texture) SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    }
    if (!r.texture) log_warning("text: cannot render \"{}\": {}", text, TTF_GetError());
  }
  // Failures are stored too, as an empty texture, so a text that cannot be rendered is not tried
  // and logged again each frame.
  m_entries.emplace(std::move(key), Entry{r, m_frame});
  return r;
}

const TextTextures::Fitted& TextTextures::fit(const std::string& font_name, int pixel_size, int min_size, int width,
                                              const std::string& text) {
  FitKey key{std::string(m_fonts->face_of(font_name)), pixel_size, min_size, width, text};
  if (auto it = m_fits.find(key); it != m_fits.end()) {
    it->second.last_used = m_frame;
    return it->second.fitted;
  }
  Fitted fitted{pixel_size, text};
  // A min_size above pixel_size is lowered to it, as the clamp of the guess below needs its bounds
  // in order.
  min_size = std::clamp(min_size, 1, std::max(pixel_size, 1));
  auto width_at = [&](int size, const std::string& t) { return m_fonts->width_of(font_name, size, t); };
  // A width of zero or less sets no limit. Otherwise, a text 200 wide at size 40 that must fit 150
  // starts from 40 * 150 / 200 = 30, then moves up while the next size fits, or down until it fits
  // or reaches min_size.
  if (int full = width_at(pixel_size, text); full > width && width > 0) {
    // Widths grow nearly in proportion to the size: start from the proportional guess.
    int size = std::clamp(static_cast<int>(static_cast<long long>(pixel_size) * width / full), min_size, pixel_size);
    while (size < pixel_size && width_at(size + 1, text) <= width) ++size;
    while (size > min_size && width_at(size, text) > width) --size;
    fitted.size = size;
    if (width_at(size, text) > width) {
      // The longest start of the text that fits with the ellipsis, found by halving.
      static const std::string ellipsis = "\u2026";
      std::u32string chars = utf8::decode(text);
      // Cuts by decoded characters, not bytes, so no UTF-8 sequence is split. Trailing blanks go,
      // so that the ellipsis follows the last visible character directly.
      auto cut = [&](size_t n) {
        std::u32string_view kept = std::u32string_view(chars).substr(0, n);
        while (!kept.empty() && (kept.back() == U' ' || kept.back() == U'\n')) kept.remove_suffix(1);
        return utf8::encode(kept) + ellipsis;
      };
      size_t lo = 0, hi = chars.size();
      while (lo < hi) {
        // Rounded up so that the search ends: with lo 3 and hi 4, rounding down would try 3 again
        // and never move lo.
        size_t mid = (lo + hi + 1) / 2;
        if (width_at(size, cut(mid)) <= width)
          lo = mid;
        else
          hi = mid - 1;
      }
      // If not even one character fits, lo stays 0 and the ellipsis stands alone, whatever its
      // width.
      fitted.text = cut(lo);
    }
  }
  // The reference points into the map, whose entries stay in place as others are added; it holds
  // until end_frame() drops this one.
  return m_fits.emplace(std::move(key), FitEntry{std::move(fitted), m_frame}).first->second.fitted;
}

void TextTextures::end_frame() {
  ++m_frame;
  // An entry last used in frame 10 is still kept in frame 130 and goes when the count reaches 131.
  std::erase_if(m_fits, [&](const auto& e) { return m_frame - e.second.last_used > k_keep_frames; });
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (m_frame - it->second.last_used > k_keep_frames) {
      // The map holds a bare pointer, so the texture has to be destroyed before its entry is
      // erased.
      if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

} // namespace wb::host
