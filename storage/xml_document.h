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
