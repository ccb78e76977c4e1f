/*
 * Parses XML under a size limit, tested before the parse, and a depth limit, tested on the parsed
 * tree. Each refusal resets the document, so no partial tree is left behind.
 */
#include "engine/assets/xml_limits.h"

#include "engine/core/format.h"

namespace wb {

namespace {

// The first element deeper than max_depth, found without recursing (the depth is what is in
// question), or a null node.
pugi::xml_node first_too_deep(const pugi::xml_document& document, int max_depth) {
  // The depth of node, the document's direct children being at 1. With a max_depth of 2,
  // `<a><b><c/></b></a>` returns c, reached at depth 3.
  int depth = 1;
  for (pugi::xml_node node = document.first_child(); node;) {
    if (node.type() == pugi::node_element && depth > max_depth) return node;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs to the nearest ancestor with a next sibling. At depth 1 the climb stops, and a null
    // sibling then ends the loop.
    while (!node.next_sibling() && depth > 1) {
      node = node.parent();
      --depth;
    }
    node = node.next_sibling();
  }
  return {};
}

} // namespace

std::optional<XmlLimits::Fault> XmlLimits::load(pugi::xml_document& document, std::string_view text, unsigned options,
                                                pugi::xml_encoding encoding) {
  document.reset();
  if (text.size() > k_max_bytes)
    return Fault{format("{} bytes, more than the limit of {}", text.size(), k_max_bytes), 0};
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), options, encoding);
  if (!parsed) {
    document.reset();
    return Fault{format("malformed XML: {}", parsed.description()), parsed.offset};
  }
  if (pugi::xml_node deep = first_too_deep(document, k_max_depth)) {
    // Read before reset(), which destroys the node.
    ptrdiff_t offset = deep.offset_debug();
    document.reset();
    return Fault{format("elements nested more than {} deep", k_max_depth), offset};
  }
  return std::nullopt;
}

} // namespace wb
