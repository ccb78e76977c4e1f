#pragma once

#include <memory>
#include <pugixml.hpp>

// An XML document that may be absent, as the file store hands it out. Copying copies the whole
// tree, so that a copied component owns its own documents and never shares a live one.
class XmlDocument {
public:
  XmlDocument() = default;
  explicit XmlDocument(std::unique_ptr<pugi::xml_document> document) : m_document(std::move(document)) {}
  XmlDocument(const XmlDocument& other) : m_document(copy_of(other)) {}
  XmlDocument& operator=(const XmlDocument& other) {
    if (this != &other) m_document = copy_of(other);
    return *this;
  }
  XmlDocument(XmlDocument&&) noexcept = default;
  XmlDocument& operator=(XmlDocument&&) noexcept = default;

  explicit operator bool() const { return m_document != nullptr; }
  pugi::xml_document* get() const { return m_document.get(); }
  pugi::xml_document* operator->() const { return m_document.get(); }
  pugi::xml_document& operator*() const { return *m_document; }

  // The root element, or a null node when there is no document or it has no root.
  pugi::xml_node root() const { return m_document ? m_document->document_element() : pugi::xml_node(); }

private:
  static std::unique_ptr<pugi::xml_document> copy_of(const XmlDocument& other) {
    if (!other.m_document) return nullptr;
    auto copy = std::make_unique<pugi::xml_document>();
    copy->reset(*other.m_document);
    return copy;
  }

  std::unique_ptr<pugi::xml_document> m_document;
};

// Calls visit(element) for every element below top (top itself excluded), in document order. The
// walk keeps its place in the tree itself rather than on the call stack, so that no document,
// however deep, can exhaust the stack.
template <class Visit> void for_each_element_below(const pugi::xml_node& top, Visit visit) {
  for (pugi::xml_node node = top.first_child(); node;) {
    if (node.type() == pugi::node_element) visit(node);
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node == top) break;
    node = node.next_sibling();
  }
}
