/*
 * Finds a node by child names along a slash-separated path, and counts a subtree's nodes.
 */
#include "engine/assets/template_node.h"

namespace wb {

const TemplateNode* TemplateNode::find(std::string_view path) const {
  if (path == ".") return this;
  if (path.empty()) return nullptr;
  const TemplateNode* at = this;
  // For "Panel/Title" the first child named Panel is entered, then its first Title; a second Panel
  // is not tried, even if only it holds a Title.
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const TemplateNode* next = nullptr;
    for (const TemplateNode& child : at->children)
      if (child.name == part) {
        next = &child;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : at;
}

size_t TemplateNode::object_count() const {
  size_t n = 1;
  for (const TemplateNode& child : children) n += child.object_count();
  return n;
}

} // namespace wb
