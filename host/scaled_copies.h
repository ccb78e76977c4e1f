#pragma once

#include <SDL_rect.h>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace wb::host {

// Pictures drawn at another size than their own, kept scaled to that size. A software renderer
// scales a picture again at every copy, which costs more than the copy itself; a card that only
// moves keeps its size, so its pictures are scaled once here and then copied pixel for pixel.
// The scaling is the renderer's own, drawn once into a texture of the drawn size.
//
// A size is kept only once it has been drawn on two frames in a row: one that changes every
// frame (a popup growing, a card shrinking) gets a scratch copy, scaled for the one draw and freed
// after it, as the renderer's own scaling would have made (so that a picture looks the same kept
// or not, and the first frame of a cached screen holds the same pixels as the later ones). A copy
// not drawn for a while, or whose picture is gone, is dropped; none is larger than
// k_largest_bytes, and all of them together stay within k_budget_bytes, the ones drawn longest ago
// giving way to new ones.
class ScaledCopies {
public:
  explicit ScaledCopies(SDL_Renderer& renderer) : m_renderer(&renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  struct Found {
    // Null only where SDL cannot make a copy: the picture is then drawn scaled.
    SDL_Texture* texture = nullptr;
    // To be given to done() once drawn.
    bool scratch = false;
  };
  // The src part of source scaled to w x h. Making a copy draws into a texture of its own: the
  // caller's target and clip are to be set again afterwards (made_copy() tells).
  Found find(SDL_Texture* source, const SDL_Rect& src, int w, int h);
  // Frees a scratch copy once drawn.
  void done(const Found& found);
  // Called once a frame is drawn: copies not drawn for k_keep_frames frames are dropped.
  void end_frame();
  // The source texture is destroyed: its copies go with it.
  void forget(SDL_Texture* source);
  // True once since the last call when find() made a copy (and so changed the render target).
  bool made_copy();

  size_t count() const;
  long long bytes() const { return m_bytes; }

  static constexpr std::uint64_t k_keep_frames = 60;
  // A card's frame and picture fit; a screen-sized fill of a tiny picture is not worth its bytes.
  static constexpr long long k_largest_bytes = 5LL * 256 * 1024;
  // The card coming up at its drawn size and the one tumbling away at its own (which is turned
  // from it) fit together.
  static constexpr long long k_budget_bytes = 4LL * 1024 * 1024;

private:
  struct Entry {
    SDL_Texture* source = nullptr;
    SDL_Rect src{};
    int w = 0;
    int h = 0;
    SDL_Texture* copy = nullptr;
    std::uint64_t last_frame = 0;
  };
  Entry* entry(SDL_Texture* source, const SDL_Rect& src, int w, int h);
  SDL_Texture* make(SDL_Texture* source, const SDL_Rect& src, int w, int h);
  bool make_room(long long bytes);
  void drop(Entry& e);

  SDL_Renderer* m_renderer;
  std::vector<Entry> m_entries;
  std::uint64_t m_frame = 1;
  long long m_bytes = 0;
  bool m_made_copy = false;
};

} // namespace wb::host
