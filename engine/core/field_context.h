#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace wb {

class Object;

// Marks a value type that a field loads by path through FieldContext::load_resource, as a layer
// that owns such a type declares next to it:  template <> struct ResourceType<Picture> : std::true_type {};
// (std::shared_ptr<R> fields are loaded that way without being marked.)
template <class V> struct ResourceType : std::false_type {};

// What a field needs while a loader sets it: the loaded tree's objects by path, and the loaders
// of resources (pictures, sounds) that only the resource folder knows.
class FieldContext {
public:
  virtual ~FieldContext() = default;
  // The object at a "/"-separated path of names below the tree's root ("." is the root itself);
  // nullptr if there is none.
  virtual Object* resolve(std::string_view path) const = 0;
  // A loaded resource of the given type, or nullptr when it cannot be loaded (the context logs
  // why). The shared pointer points at an object of exactly that type.
  virtual std::shared_ptr<void> load_resource(std::type_index type, std::string_view path) const = 0;
};

} // namespace wb
