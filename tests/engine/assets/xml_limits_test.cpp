/*
 * Runs a table of texts through XmlLimits::load and checks that it either fills the document or
 * returns a fault with a reason and a byte offset. The cases sit just inside and just outside the
 * depth and size limits, with one malformed text besides.
 */
#include "engine/assets/xml_limits.h"

#include "tests/support/nested_xml.h"

#include <gtest/gtest.h>

#include <string>

namespace wb {
namespace {

using test::nested_xml;

TEST(XmlLimitsTest, TextsWithinTheLimitsLoadAndOthersAreRefusedWithTheirReason) {
  const int max = XmlLimits::k_max_depth;
  // The prefix is 14 bytes long and the root adds a level, so the last of the nested elements is
  // one too deep. With a limit of 128 its name is at 14 + 4 * 127 + 1 = 523.
  const std::string deep_in_a_later_branch = "<r><a><b/></a>" + nested_xml(max) + "</r>";
  const std::string wide = "<r>" + std::string(50'000, ' ') + std::string(10'000, 'x') + "<e/><e/><e/></r>";
  // The opening and closing tags take 3 + 4 = 7 bytes, which makes the text exactly k_max_bytes
  // long.
  std::string largest = "<r>" + std::string(XmlLimits::k_max_bytes - 7, ' ') + "</r>";
  struct Case {
    const char* what;
    std::string text;
    const char* reason; // nullptr: loads
    // Byte position of the fault; in the malformed case, 8 is the r of the closing tag.
    ptrdiff_t offset;
  };
  const Case cases[] = {
      {"as deep as allowed", nested_xml(max), nullptr, 0},
      // The offset of a level's name: each level takes four bytes, "<e>\n".
      {"one level too deep", nested_xml(max + 1), "elements nested more than 128 deep", 4 * max + 1},
      {"100,000 levels", nested_xml(100'000), "elements nested more than 128 deep", 4 * max + 1},
      {"too deep below a shallow first branch", deep_in_a_later_branch, "elements nested more than 128 deep",
       14 + 4 * (max - 1) + 1},
      {"wide but shallow", wide, nullptr, 0},
      {"as large as allowed", largest, nullptr, 0},
      {"one byte too large", largest + " ", "4194305 bytes, more than the limit of 4194304", 0},
      {"malformed", "<r><e></r>", "malformed XML: Start-end tags mismatch", 8},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    std::optional<XmlLimits::Fault> fault = XmlLimits::load(document, c.text);
    if (!c.reason) {
      EXPECT_FALSE(fault) << c.what << ": " << fault->reason;
      EXPECT_TRUE(document.document_element()) << c.what;
      continue;
    }
    ASSERT_TRUE(fault) << c.what;
    EXPECT_EQ(fault->reason, c.reason) << c.what;
    EXPECT_EQ(fault->offset, c.offset) << c.what;
    EXPECT_FALSE(document.first_child()) << c.what << ": a refused text leaves no document behind";
  }
}

} // namespace
} // namespace wb
