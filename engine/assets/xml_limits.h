#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace wb {

// How large and how deeply nested an XML text may be before it counts as unreadable. Every XML
// text that is read (templates, resource documents, stored documents) is parsed through load(),
// so that no file can make a later step run out of memory or stack: writing a document back
// indents each line by its depth (a text nested 100,000 deep would need gigabytes), and walks over
// templates and the objects built from them recurse once per level.
//
// The limits are generous. The largest text the app ships is a template of some 40 KB, and the
// deepest nests nine levels; a child's document is a few kilobytes, three levels deep, and the
// list of children would need tens of thousands of children to reach the size limit.
class XmlLimits {
public:
  static constexpr size_t k_max_bytes = 4 * 1024 * 1024;
  // Levels of elements, the root element being level 1.
  static constexpr int k_max_depth = 128;

  // Why a text was not loaded, and the offset in the text that the reason concerns (for an element
  // too deep, that of its name).
  struct Fault {
    std::string reason;
    ptrdiff_t offset = 0;
  };

  // Parses text into document (as pugi::xml_document::load_buffer does with options and encoding),
  // refusing a text larger than k_max_bytes before parsing it and a document nested deeper than
  // k_max_depth once parsed. A refused or malformed text leaves document empty.
  static std::optional<Fault> load(pugi::xml_document& document, std::string_view text,
                                   unsigned options = pugi::parse_default,
                                   pugi::xml_encoding encoding = pugi::encoding_auto);
};

} // namespace wb
