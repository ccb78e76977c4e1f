#pragma once

#include "engine/core/math.h"

namespace wb {

class Object;

// Position, rotation (Euler degrees) and scale of an object relative to its parent. The world is
// laid out in 2-D: rotation about z turns a child's offset within its parent; x and y rotations
// are carried and composed by addition only, which is all the flat presentation uses them for.
class Transform {
public:
  explicit Transform(Object& owner) : m_owner(&owner) {}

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

  Object* m_owner;
  Vec3 m_position{};
  Vec3 m_rotation{};
  Vec3 m_scale = Vec3::one();
};

} // namespace wb
