#include "engine/core/notice.h"

#include "engine/core/class_info.h"
#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/frame_step.h"

namespace wb {

void NoticeBinding::call(const ClassValue& notice_value) const {
  Component* c = target.get();
  if (!c || !method) return;
  switch (argument) {
  case BindingArgument::None: method->call(*c, std::monostate{}); break;
  case BindingArgument::Value: method->call(*c, notice_value); break;
  case BindingArgument::Constant: method->call(*c, constant); break;
  }
}

void NoticeBinding::remap(const CloneMap& map) {
  map.remap(target);
  if (auto* object = std::get_if<Ref<Object>>(&constant)) map.remap(*object);
}

void NoticeBase::remap(const CloneMap& map) {
  for (auto& b : m_bindings) b.remap(map);
}

void NoticeBase::call_bindings(const ClassValue& value) const {
  // By index, and each binding copied before its call: an operation may add or clear bindings.
  // One binding that throws is logged and the others still run.
  for (size_t i = 0; i < m_bindings.size(); ++i) {
    NoticeBinding binding = m_bindings[i];
    std::string_view method = binding.method ? std::string_view(binding.method->name) : std::string_view();
    run_frame_step({binding.target.get(), "notice binding", method}, [&] { binding.call(value); });
  }
}

} // namespace wb
