/*
 * Keeps the three local vectors of each transform in shared pages and derives world values by
 * walking up the parents. A constructor takes a place from the table and the destructor hands it
 * back for reuse. World values are worked out on each call and not stored, so a moved parent shows
 * at once in its children, at a cost that grows with depth.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace wb {

namespace {
Vec3 rotate_z(Vec3 v, float degrees) {
  float r = degrees * k_pi / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// A scale of zero has no inverse; the 0 given here collapses that axis instead of dividing by
// zero.
float safe_inverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

struct TransformTable {
  // Held by pointer, so that growing the vector leaves the page addresses kept by transforms
  // valid.
  std::vector<std::unique_ptr<detail::TransformPage>> pages;
  uint32_t used = detail::TransformPage::k_size; // places handed out from the last page; a full page makes the next
                                                 // transform take a new one
  std::vector<std::pair<detail::TransformPage*, uint32_t>> spare;
};

// Never destroyed: objects held by owners with static storage may go after every other static.
TransformTable& table() {
  static TransformTable* const s_table = new TransformTable;
  return *s_table;
}
} // namespace

Transform::Transform(Object& owner) : m_owner(&owner) {
  TransformTable& t = table();
  if (!t.spare.empty()) {
    std::tie(m_page, m_index) = t.spare.back();
    t.spare.pop_back();
  } else {
    if (t.used == detail::TransformPage::k_size) {
      t.pages.push_back(std::make_unique<detail::TransformPage>());
      t.used = 0;
    }
    m_page = t.pages.back().get();
    m_index = t.used++;
  }
  // A reused place still holds the vectors of its former owner.
  set_local_position({});
  set_local_rotation({});
  set_local_scale(Vec3::one());
}

Transform::~Transform() { table().spare.emplace_back(m_page, m_index); }

const Transform* Transform::parent() const {
  Object* p = m_owner->parent();
  return p ? &p->transform() : nullptr;
}

// Scales, rotates, moves, then hands on to the parent: with scale 2, rotation 90 and position (5,
// 0), the point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec3 Transform::to_world(Vec3 local_point) const {
  Vec3 p = rotate_z(local_point.scaled(local_scale()), local_rotation().z) + local_position();
  const Transform* up = parent();
  return up ? up->to_world(p) : p;
}

// Undoes to_world() in reverse order, starting from the outermost ancestor.
Vec3 Transform::to_local(Vec3 world_point) const {
  const Transform* up = parent();
  Vec3 p = up ? up->to_local(world_point) : world_point;
  p = rotate_z(p - local_position(), -local_rotation().z);
  const Vec3 scale = local_scale();
  return {p.x * safe_inverse(scale.x), p.y * safe_inverse(scale.y), p.z * safe_inverse(scale.z)};
}

Vec3 Transform::world_position() const {
  const Transform* up = parent();
  return up ? up->to_world(local_position()) : local_position();
}

Vec3 Transform::world_rotation() const {
  const Transform* up = parent();
  return up ? up->world_rotation() + local_rotation() : local_rotation();
}

Vec3 Transform::world_scale() const {
  const Transform* up = parent();
  return up ? up->world_scale().scaled(local_scale()) : local_scale();
}

void Transform::set_world_position(Vec3 p) {
  const Transform* up = parent();
  set_local_position(up ? up->to_local(p) : p);
}

void Transform::set_world_rotation(Vec3 r) {
  const Transform* up = parent();
  // Under a parent turned by 30 degrees, a world rotation of 90 is stored as 60.
  set_local_rotation(up ? r - up->world_rotation() : r);
}

} // namespace wb
