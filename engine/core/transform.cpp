/*
 * Composes local transforms up the parent chain on each request; nothing is cached, so a change to
 * an ancestor shows at once in its descendants. Points go up by scale, rotation, then offset, and
 * to_local undoes these in reverse order from the root down.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace wb {

namespace {
Vec3 rotate_z(Vec3 v, float degrees) {
  float r = degrees * k_pi / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A zero scale gives 0 rather than infinity, so to_local flattens that axis.
float safe_inverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
} // namespace

const Transform* Transform::parent() const {
  Object* p = m_owner->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::to_world(Vec3 local_point) const {
  Vec3 p = rotate_z(local_point.scaled(m_scale), m_rotation.z) + m_position;
  const Transform* up = parent();
  return up ? up->to_world(p) : p;
}

Vec3 Transform::to_local(Vec3 world_point) const {
  const Transform* up = parent();
  Vec3 p = up ? up->to_local(world_point) : world_point;
  p = rotate_z(p - m_position, -m_rotation.z);
  return {p.x * safe_inverse(m_scale.x), p.y * safe_inverse(m_scale.y), p.z * safe_inverse(m_scale.z)};
}

Vec3 Transform::world_position() const {
  const Transform* up = parent();
  // The own position is already in the parent's space, so the mapping starts there, without this
  // scale or rotation.
  return up ? up->to_world(m_position) : m_position;
}

Vec3 Transform::world_rotation() const {
  const Transform* up = parent();
  return up ? up->world_rotation() + m_rotation : m_rotation;
}

Vec3 Transform::world_scale() const {
  const Transform* up = parent();
  return up ? up->world_scale().scaled(m_scale) : m_scale;
}

void Transform::set_world_position(Vec3 p) {
  const Transform* up = parent();
  m_position = up ? up->to_local(p) : p;
}

void Transform::set_world_rotation(Vec3 r) {
  const Transform* up = parent();
  m_rotation = up ? r - up->world_rotation() : r;
}

} // namespace wb
