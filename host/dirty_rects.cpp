#include "host/dirty_rects.h"

#include <algorithm>

namespace wb::host {

namespace {

// True when a and b overlap or share an edge.
bool meet(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect bounding(const SDL_Rect& a, const SDL_Rect& b) {
  int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

} // namespace

void DirtyRects::reset(int screen_w, int screen_h) {
  m_rects.clear();
  m_screen = {0, 0, std::max(0, screen_w), std::max(0, screen_h)};
}

void DirtyRects::add(const SDL_Rect& r) {
  SDL_Rect merged;
  if (!SDL_IntersectRect(&r, &m_screen, &merged)) return;
  // A merged box may reach others that the pieces did not: merge until nothing meets it.
  for (bool grown = true; grown;) {
    grown = false;
    for (size_t i = 0; i < m_rects.size(); ++i) {
      if (!meet(merged, m_rects[i])) continue;
      merged = bounding(merged, m_rects[i]);
      m_rects[i] = m_rects.back();
      m_rects.pop_back();
      grown = true;
      break;
    }
  }
  m_rects.push_back(merged);
}

bool DirtyRects::touches(const SDL_Rect& r) const {
  if (r.w <= 0 || r.h <= 0) return false;
  return std::any_of(m_rects.begin(), m_rects.end(), [&](const SDL_Rect& d) { return SDL_HasIntersection(&d, &r); });
}

long long DirtyRects::area() const {
  long long total = 0;
  for (const SDL_Rect& r : m_rects) total += static_cast<long long>(r.w) * r.h;
  return total;
}

} // namespace wb::host
