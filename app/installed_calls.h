#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <utility>
#include <vector>

// Calls that components install for their own objects, so that a lower folder can make them
// without knowing the components' classes: the lower folder declares the seam, the higher one
// fills it. A call is made only while the component that installed it lives. An interface as a
// second base of those components would do the same, but components are found by dynamic_cast
// every frame, and every extra base makes each such search on their objects slower.
template <class Call> class InstalledCalls {
public:
  // Replaces what owner installed before.
  void Install(wb::Component& owner, Call call) {
    std::erase_if(m_entries, [&owner](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
    m_entries.push_back({owner.ref_as<wb::Component>(), std::move(call)});
  }
  // The call installed for object by a component that still lives; nothing otherwise.
  const Call* Find(const wb::Object& object) const {
    for (const Entry& e : m_entries)
      if (e.owner && &e.owner->object() == &object) return &e.call;
    return nullptr;
  }

private:
  struct Entry {
    wb::Ref<wb::Component> owner;
    Call call;
  };
  std::vector<Entry> m_entries;
};
