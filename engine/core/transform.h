#pragma once

#include "engine/core/math.h"

#include <cstddef>
#include <cstdint>

namespace wb {

class Object;

// One of a transform's three vectors, in its place in the table of transforms. Each kind has a type
// of its own, so that the tween service can be given one as a target (see TweenTarget).
enum class TransformField { Position, Rotation, Scale };
template <TransformField F> struct TransformCell { Vec3 value; };

namespace detail {

// A page of the table of transforms: each of the three vectors of a thousand transforms side by
// side, so that code writing one vector of many transforms in a row, like the tween update, touches
// a few bytes of each rather than a cache line.
struct TransformPage {
  static constexpr size_t k_size = 1024;
  TransformCell<TransformField::Position> position[k_size];
  TransformCell<TransformField::Rotation> rotation[k_size];
  TransformCell<TransformField::Scale> scale[k_size];

  template <TransformField F> TransformCell<F>* cells() {
    if constexpr (F == TransformField::Position)
      return position;
    else if constexpr (F == TransformField::Rotation)
      return rotation;
    else
      return scale;
  }
};

} // namespace detail

// Position, rotation (Euler degrees) and scale of an object relative to its parent. The world is
// laid out in 2-D: rotation about z turns a child's offset within its parent; x and y rotations
// are carried and composed by addition only, which is all the flat presentation uses them for.
//
// The vectors do not live in the transform: they have a place in one table of pages that never
// move, filled in the order transforms are made (see detail::TransformPage), so objects made one
// after the other have theirs side by side. The place of a transform that has gone is given to the
// next one made. A transform is its object's own and is never copied. Like everything else in the
// engine it is used from the main thread only.
class Transform {
public:
  explicit Transform(Object& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 local_position() const { return cell<TransformField::Position>().value; }
  Vec3 local_rotation() const { return cell<TransformField::Rotation>().value; }
  Vec3 local_scale() const { return cell<TransformField::Scale>().value; }
  void set_local_position(Vec3 p) { cell<TransformField::Position>().value = p; }
  void set_local_rotation(Vec3 r) { cell<TransformField::Rotation>().value = r; }
  void set_local_scale(Vec3 s) { cell<TransformField::Scale>().value = s; }

  Vec3 world_position() const;
  Vec3 world_rotation() const;
  Vec3 world_scale() const;
  void set_world_position(Vec3 p);
  void set_world_rotation(Vec3 r);

  // Maps a point from this transform's local space into world space (and back).
  Vec3 to_world(Vec3 local_point) const;
  Vec3 to_local(Vec3 world_point) const;

  // One of the vectors in its place in the table, for as long as this transform lives.
  template <TransformField F> TransformCell<F>& cell() const { return m_page->cells<F>()[m_index]; }

private:
  const Transform* parent() const;

  Object* m_owner;
  detail::TransformPage* m_page;
  uint32_t m_index;
};

} // namespace wb
