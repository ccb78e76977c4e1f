/*
 * Converts between the anchored position and the transform's local position, and works out sizes
 * from anchors, pivot and size delta. sync reads a position written into the transform from
 * outside back into m_anchored, then writes the wanted place; m_written remembers that place so
 * the next sync can tell a move. Setters of anchors, pivot and size sync first, change their
 * value, then call write_position. Reading the anchored position also syncs, so const readers can
 * move the transform.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace wb {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

bool is_root_canvas(const Object& o) {
  const Canvas* c = o.get_component<Canvas>();
  return c && c->is_root();
}
} // namespace

// Without a parent the rectangle is empty, so the anchors add nothing and the size is the size
// delta.
Rect RectTransform::parent_rect() const {
  const Object* parent = object().parent();
  return parent ? ui_layout::local_rect(*parent) : Rect{};
}

// On an axis where the parent starts at -100 and is 200 long, anchors 0 and 1 with pivot 0.25 give
// -100 + 200 * 0.25 = -50.
Vec2 RectTransform::reference_point(const Rect& p) const {
  Vec2 a = m_anchor_min + mul(m_anchor_max - m_anchor_min, m_pivot);
  return p.min() + mul(p.size(), a);
}

void RectTransform::sync() const {
  if (is_root_canvas(object())) return;
  sync_in(parent_rect());
}

void RectTransform::sync_in(const Rect& parent) const {
  // A root canvas places itself on the screen; its rectangle does not follow a parent.
  if (is_root_canvas(object())) return;
  Vec3 local = object().transform().local_position();
  Vec2 reference = reference_point(parent);
  // Before the first sync and after write_position m_synced is false, so the transform is not read
  // back and m_anchored wins.
  if (m_synced && (local.x != m_written.x || local.y != m_written.y)) {
    // Someone moved the transform itself: that is the new anchored position.
    m_anchored = Vec2{local.x, local.y} - reference;
  }
  Vec2 wanted = reference + m_anchored;
  if (local.x != wanted.x || local.y != wanted.y)
    object().transform().set_local_position({wanted.x, wanted.y, local.z});
  m_written = wanted;
  m_synced = true;
}

void RectTransform::write_position() const {
  // Without this, a transform moved since the last sync would overwrite the value
  // set_anchored_position has just stored.
  m_synced = false; // the anchored position is authoritative now
  sync();
}

void RectTransform::set_anchor_min(Vec2 v) { set_anchors(v, m_anchor_max); }
void RectTransform::set_anchor_max(Vec2 v) { set_anchors(m_anchor_min, v); }

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  // Takes in an outside move while the old anchors still hold; measured from the new ones it would
  // give another anchored position.
  sync();
  m_anchor_min = min;
  m_anchor_max = max;
  write_position();
}

void RectTransform::set_pivot(Vec2 v) {
  sync();
  m_pivot = v;
  write_position();
}

void RectTransform::set_size_delta(Vec2 v) {
  sync();
  m_size_delta = v;
  write_position();
}

Vec2 RectTransform::anchored_position() const {
  sync();
  return m_anchored;
}

void RectTransform::set_anchored_position(Vec2 v) {
  m_anchored = v;
  write_position();
}

Vec3 RectTransform::anchored_position_3d() const {
  Vec2 a = anchored_position();
  return {a.x, a.y, object().transform().local_position().z};
}

void RectTransform::set_anchored_position_3d(Vec3 v) {
  Transform& t = object().transform();
  Vec3 local = t.local_position();
  // Only z is written here; sync keeps it when it places x and y.
  t.set_local_position({local.x, local.y, v.z});
  set_anchored_position({v.x, v.y});
}

Vec2 RectTransform::offset_min() const { return anchored_position() - mul(m_size_delta, m_pivot); }

Vec2 RectTransform::offset_max() const {
  return anchored_position() + mul(m_size_delta, Vec2{1.0f - m_pivot.x, 1.0f - m_pivot.y});
}

void RectTransform::set_offset_min(Vec2 v) {
  // offset_min syncs, so m_anchored is current below. From -40 to -20 the change is 20: delta 100
  // becomes 80, anchored 10 becomes 20, and offset_max stays 20 + 40 = 60.
  Vec2 change = v - offset_min();
  m_size_delta = m_size_delta - change;
  set_anchored_position(m_anchored + mul(change, Vec2{1.0f - m_pivot.x, 1.0f - m_pivot.y}));
}

void RectTransform::set_offset_max(Vec2 v) {
  // The mirror case: the size grows by the change and the pivot moves by its share, which leaves
  // offset_min in place.
  Vec2 change = v - offset_max();
  m_size_delta = m_size_delta + change;
  set_anchored_position(m_anchored + mul(change, m_pivot));
}

Vec2 RectTransform::size() const {
  // A root canvas takes its size from the canvas, not from anchors.
  if (const Canvas* c = object().get_component<Canvas>(); c && c->is_root()) return c->size();
  return size_in(parent_rect().size());
}

// Equal anchors leave just the size delta. Anchors 0 and 1 in a parent of 200 with delta -20 give
// 180.
Vec2 RectTransform::size_in(Vec2 parent_size) const {
  return mul(parent_size, m_anchor_max - m_anchor_min) + m_size_delta;
}

Rect RectTransform::rect_in(Vec2 parent_size) const {
  Vec2 size = size_in(parent_size);
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return ui_layout::local_rect(object()); }

std::array<Vec3, 4> RectTransform::world_corners() const {
  // Must come before the corners are converted, so that the transform holds the current layout.
  ui_layout::sync_chain(object());
  Rect r = rect();
  const Transform& t = object().transform();
  return {t.to_world({r.x, r.y, 0.0f}), t.to_world({r.x, r.y + r.height, 0.0f}),
          t.to_world({r.x + r.width, r.y + r.height, 0.0f}), t.to_world({r.x + r.width, r.y, 0.0f})};
}

void RectTransform::bind(ClassBinder<RectTransform>& c) {
  // Applied in the order a template writes them; offsets refer to the anchors set before them.
  c.property("anchorMin", &RectTransform::set_anchor_min);
  c.property("anchorMax", &RectTransform::set_anchor_max);
  c.property("pivot", &RectTransform::set_pivot);
  c.property("sizeDelta", &RectTransform::set_size_delta);
  c.property("anchoredPosition", &RectTransform::set_anchored_position);
  // The offsets rewrite size delta and anchored position, so they change what earlier entries set.
  c.property("offsetMin", &RectTransform::set_offset_min);
  c.property("offsetMax", &RectTransform::set_offset_max);
}

} // namespace wb
