#include "engine/ui/scroll_view.h"

#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace wb {

namespace {
// Less than this beyond an edge counts as none, so that rounding shows no cue.
constexpr float k_edge_slack = 0.5f;

void show(Object* cue, bool shown) {
  if (cue && cue->active_self() != shown) cue->set_active(shown);
}
bool stale(const Object* cue, bool shown) { return cue && cue->active_self() != shown; }
} // namespace

void ScrollView::bind(ClassBinder<ScrollView>& c) {
  c.field("content", &ScrollView::m_content);
  c.field("moreBelow", &ScrollView::m_more_below);
  c.field("moreAbove", &ScrollView::m_more_above);
  c.field("wheelStep", &ScrollView::m_wheel_step);
}

float ScrollView::window_height() const {
  const auto* own = object().get_component<RectTransform>();
  return own ? own->size().y : 0.0f;
}

float ScrollView::scrolled() const {
  const RectTransform* c = m_content.get();
  return c ? c->anchored_position().y : 0.0f;
}

float ScrollView::max_scroll() const {
  const RectTransform* c = m_content.get();
  return c ? std::max(0.0f, c->size().y - window_height()) : 0.0f;
}

void ScrollView::scroll_to(float units) {
  RectTransform* c = m_content.get();
  if (!c) return;
  const float max = max_scroll();
  const float at = std::clamp(units, 0.0f, max);
  if (at != c->anchored_position().y) c->set_anchored_position({c->anchored_position().x, at});
  show_cues(at, max);
}

void ScrollView::on_drag(const PointerEvent& e) {
  // The finger's move in the window's own units, whatever scales the window on the screen.
  const World& w = world();
  const Vec2 from = ui_layout::screen_to_world(w, e.position - e.delta);
  const Vec2 to = ui_layout::screen_to_world(w, e.position);
  const Transform& t = object().transform();
  const float moved = t.to_local({to.x, to.y, 0.0f}).y - t.to_local({from.x, from.y, 0.0f}).y;
  // A finger moving up pulls the content up: what lies below comes into view.
  scroll_by(moved);
}

void ScrollView::show_cues(float at, float max) const {
  show(m_more_below.get(), at < max - k_edge_slack);
  show(m_more_above.get(), at > k_edge_slack);
}

bool ScrollView::cues_stale(float at, float max) const {
  return stale(m_more_below.get(), at < max - k_edge_slack) || stale(m_more_above.get(), at > k_edge_slack);
}

bool ScrollView::needs_update() const {
  if (!m_content) return false;
  const float at = scrolled();
  const float max = max_scroll();
  return at < 0.0f || at > max || cues_stale(at, max);
}

void ScrollView::on_update() {
  if (m_content) scroll_to(scrolled());
}

} // namespace wb
