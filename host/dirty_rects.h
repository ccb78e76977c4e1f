#pragma once

#include <SDL_rect.h>
#include <vector>

namespace wb::host {

// The parts of the screen to draw again, as rectangles that do not overlap: a rectangle added
// over or against others is merged with them into their bounding box, so that a moving picture's
// old and new places become one copy. Rectangles are kept inside the screen.
class DirtyRects {
public:
  // Forgets every rectangle and sets the screen they are kept inside.
  void reset(int screen_w, int screen_h);
  // Adds r (clipped to the screen; an empty one adds nothing).
  void add(const SDL_Rect& r);
  bool touches(const SDL_Rect& r) const;
  bool empty() const { return m_rects.empty(); }
  // The pixels covered, for choosing between redrawing parts or the whole screen.
  long long area() const;
  const std::vector<SDL_Rect>& rects() const { return m_rects; }

private:
  std::vector<SDL_Rect> m_rects;
  SDL_Rect m_screen{0, 0, 0, 0};
};

} // namespace wb::host
