#pragma once

#include "engine/core/math.h"

#include <memory>

namespace wb {

class Object;

// Position, rotation (Euler degrees) and scale of an object relative to its parent. The world is
// laid out in 2-D: rotation about z turns a child's offset within its parent; x and y rotations
// are carried and composed by addition only, which is all the flat presentation uses them for.
//
// An object's transform does not live in the object: every transform has a place in one table (see
// detail::TransformTable), and objects made one after the other have theirs side by side. Code that
// writes many transforms in a row, like the tween update, then touches a few bytes of each instead
// of one cache line of a scattered object. A transform stays in its place for as long as its object
// lives, so references to it stay good; it is the object's own and is never copied.
class Transform {
public:
  explicit Transform(Object& owner) : m_owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 local_position() const { return m_position; }
  Vec3 local_rotation() const { return m_rotation; }
  Vec3 local_scale() const { return m_scale; }
  void set_local_position(Vec3 p) { m_position = p; }
  void set_local_rotation(Vec3 r) { m_rotation = r; }
  void set_local_scale(Vec3 s) { m_scale = s; }

  Vec3 world_position() const;
  Vec3 world_rotation() const;
  Vec3 world_scale() const;
  void set_world_position(Vec3 p);
  void set_world_rotation(Vec3 r);

  // Maps a point from this transform's local space into world space (and back).
  Vec3 to_world(Vec3 local_point) const;
  Vec3 to_local(Vec3 world_point) const;

private:
  const Transform* parent() const;

  // The fields that are read and written every frame first, the way back to the object last.
  Vec3 m_position{};
  Vec3 m_rotation{};
  Vec3 m_scale = Vec3::one();
  Object* m_owner;
};

namespace detail {

// The table of transforms: pages that never move, filled in the order objects are made; the place
// of a transform whose object has gone is given to the next one made. Like everything else in the
// engine it is used from the main thread only.
class TransformTable {
public:
  static Transform* take(Object& owner);
  static void give_back(Transform* transform);
  struct GiveBack {
    void operator()(Transform* transform) const { give_back(transform); }
  };
};

} // namespace detail

} // namespace wb
