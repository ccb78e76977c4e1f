#pragma once

#include "engine/assets/template_node.h"
#include "engine/core/result.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace wb {

class Object;
class World;

// A loaded template, ready to be copied into a world any number of times.
class ObjectTemplate {
public:
  // Loads a resource of a type by path for a field; nullptr when it cannot.
  using ResourceLookup = std::function<std::shared_ptr<void>(std::type_index, std::string_view path)>;

  ObjectTemplate(std::string file, TemplateNode root) : m_file(std::move(file)), m_root(std::move(root)) {}

  struct TranslatableText {
    std::string text;
    int line = 0;
  };

  const std::string& file() const { return m_file; }
  // The texts a copy shows in the user's language, in file order: every translatable field of
  // an object that is translated, holding at least one letter (a "0" or a "<" is the same in
  // every language).
  std::vector<TranslatableText> translatable_texts() const;
  const TemplateNode& root() const { return m_root; }

  // Builds the tree detached from the scene: every object and component first, then the fields
  // and bindings, once every reference has its target. No life-cycle step runs; the caller hands
  // the tree to World::adopt. On failure nothing is left over.
  Result<std::unique_ptr<Object>> instantiate(World& world, const ResourceLookup& resources) const;

private:
  std::string m_file;
  TemplateNode m_root;
};

} // namespace wb
