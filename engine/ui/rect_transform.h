#pragma once

#include "engine/core/math.h"
#include "engine/core/registered.h"
#include "engine/ui/rect.h"

#include <array>

namespace wb {

// The layout rectangle of a user-interface object, placed in its parent's rectangle.
//
// The anchors are two points in the parent's rectangle (0..1 on each axis); when they differ on an
// axis the rectangle stretches with the parent along it. The size is the anchors' span of the
// parent plus the size delta. The pivot (0..1 in the own rectangle) is the point that the anchored
// position places, relative to the anchors' reference point (the anchors' point weighted by the
// pivot), and the point around which the object's scale and rotation apply.
//
// The object's Transform stays the one position: the rectangle writes the pivot's place into the
// transform's local position, and reads back a position that someone else (a tween of the world
// position, say) has written as a new anchored position. So anchored position and transform never
// disagree, and a change of the parent's size moves the object as its anchors say. (A position
// written into the transform before the rectangle's first layout gives way to the anchored
// position: templates place rectangles with anchoredPosition.)
//
// Code that reads transforms directly sees the layout as of the start of the frame's input phase
// or the last change made through a rectangle, whichever is later; the rectangle's own readers and
// the screen queries are always up to date.
class RectTransform : public Registered<RectTransform> {
public:
  RectTransform() = default;

  Vec2 anchor_min() const { return m_anchor_min; }
  Vec2 anchor_max() const { return m_anchor_max; }
  Vec2 pivot() const { return m_pivot; }
  Vec2 size_delta() const { return m_size_delta; }
  void set_anchor_min(Vec2 v);
  void set_anchor_max(Vec2 v);
  void set_anchors(Vec2 min, Vec2 max);
  void set_pivot(Vec2 v);
  void set_size_delta(Vec2 v);

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 v);
  // With the transform's local z as the third coordinate.
  Vec3 anchored_position_3d() const;
  void set_anchored_position_3d(Vec3 v);

  // Corners of the rectangle relative to the anchor corners (what a stretched rectangle's
  // left/bottom and right/top insets are). Setting one keeps the other.
  Vec2 offset_min() const;
  Vec2 offset_max() const;
  void set_offset_min(Vec2 v);
  void set_offset_max(Vec2 v);

  // The size in canvas units and the rectangle in the object's own space (the pivot at 0, 0).
  Vec2 size() const;
  Rect rect() const;
  // The corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> world_corners() const;

  // Brings the transform's local position in line with the layout; the other members call it.
  void sync() const;
  // The same when the parent's layout rectangle is known already, as in a pass over a whole tree:
  // each rectangle is then worked out once instead of again for every descendant.
  void sync_in(const Rect& parent) const;
  // The size and the own-space rectangle inside a parent of that size.
  Vec2 size_in(Vec2 parent_size) const;
  Rect rect_in(Vec2 parent_size) const;

  static void bind(ClassBinder<RectTransform>& c);

private:
  Vec2 reference_point(const Rect& parent) const;
  Rect parent_rect() const;
  void write_position() const;

  Vec2 m_anchor_min{0.5f, 0.5f};
  Vec2 m_anchor_max{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_size_delta{100.0f, 100.0f};
  // The layout's state is kept in step with the transform lazily, from const readers too.
  mutable Vec2 m_anchored{};
  mutable Vec2 m_written{};
  mutable bool m_synced = false;
};

} // namespace wb
