/*
 * Looks up a class's declared names and answers questions about its bases. Cloning uses it to
 * re-point a copied component.
 */
#include "engine/core/class_info.h"

#include "engine/core/component.h"
#include "engine/core/notice.h"

#include <algorithm>

namespace wb {

// Searched from the back: a derived class's own declaration replaces an inherited one.
template <class Info> static const Info* find_named(const std::deque<Info>& list, std::string_view name) {
  auto it = std::find_if(list.rbegin(), list.rend(), [&](const Info& i) { return i.name == name; });
  // The pointer stays valid because a deque does not move its elements when more are appended at
  // the end.
  return it == list.rend() ? nullptr : &*it;
}

const FieldInfo* ClassInfo::field(std::string_view name) const { return find_named(m_fields, name); }
const MethodInfo* ClassInfo::method(std::string_view name) const { return find_named(m_methods, name); }
const NoticeInfo* ClassInfo::notice(std::string_view name) const { return find_named(m_notices, name); }

std::unique_ptr<Component> ClassInfo::create() const { return m_create ? m_create() : nullptr; }

bool ClassInfo::derives_from(const ClassInfo& base) const {
  if (&base == this) return true;
  // Walks the bases recursively, so an indirect base counts too.
  return std::any_of(m_bases.begin(), m_bases.end(), [&](const ClassInfo* b) { return b->derives_from(base); });
}

void ClassInfo::remap(Component& copy, const CloneMap& map) const {
  for (auto& f : m_fields)
    if (f.remap) f.remap(copy, map);
  for (auto& n : m_notices) n.access(copy).remap(map);
}

} // namespace wb
