#include "engine/ui/scroll_view.h"

#include "engine/core/class_binder.h"
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

namespace wb {

void ScrollView::bind(ClassBinder<ScrollView>& c) { c.field("content", &ScrollView::m_content); }

float ScrollView::max_scroll() const {
  const RectTransform* content = m_content.get();
  const RectTransform* viewport = object().get_component<RectTransform>();
  if (!content || !viewport) return 0.0f;
  return std::max(0.0f, content->size().y - viewport->size().y);
}

float ScrollView::scroll_position() const {
  const RectTransform* content = m_content.get();
  return content ? content->anchored_position().y : 0.0f;
}

void ScrollView::set_scroll_position(float y) {
  RectTransform* content = m_content.get();
  if (!content) return;
  const Vec2 at = content->anchored_position();
  content->set_anchored_position({at.x, std::clamp(y, 0.0f, max_scroll())});
}

// Screen pixels run down and layout units up; the content's parent's scale turns one into the
// other, so that the content stays under the finger.
void ScrollView::on_drag(const PointerEvent& e) {
  const RectTransform* content = m_content.get();
  const Object* parent = content ? content->object().parent() : nullptr;
  if (!parent) return;
  const float scale = std::fabs(parent->transform().world_scale().y);
  if (scale <= 0.0f) return;
  set_scroll_position(scroll_position() - e.delta.y / scale);
}

} // namespace wb
