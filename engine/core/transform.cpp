#include "engine/core/transform.h"

#include "engine/core/object.h"

#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace wb {

namespace {
Vec3 rotate_z(Vec3 v, float degrees) {
  float r = degrees * k_pi / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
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

namespace detail {

namespace {

// Transforms per page: one page holds the transforms of a thousand objects, 48 KiB.
constexpr size_t k_page = 1024;

struct alignas(Transform) TransformPlace {
  unsigned char bytes[sizeof(Transform)];
};

struct Table {
  std::vector<std::unique_ptr<TransformPlace[]>> pages;
  size_t used = k_page; // places handed out from the last page; a full page makes the first take a new one
  std::vector<TransformPlace*> spare;
};

// Never destroyed: objects held by owners with static storage may go after every other static.
Table& table() {
  static Table* const s_table = new Table;
  return *s_table;
}

} // namespace

Transform* TransformTable::take(Object& owner) {
  Table& t = table();
  TransformPlace* place;
  if (!t.spare.empty()) {
    place = t.spare.back();
    t.spare.pop_back();
  } else {
    if (t.used == k_page) {
      t.pages.push_back(std::make_unique<TransformPlace[]>(k_page));
      t.used = 0;
    }
    place = &t.pages.back()[t.used++];
  }
  return new (place->bytes) Transform(owner);
}

void TransformTable::give_back(Transform* transform) {
  static_assert(std::is_trivially_destructible_v<Transform>);
  table().spare.push_back(reinterpret_cast<TransformPlace*>(transform));
}

} // namespace detail

} // namespace wb
