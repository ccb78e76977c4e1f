// The shape of a child's name, which is also the stem of a file name.
#include "profiles/child_name_rule.h"

#include <gtest/gtest.h>

namespace {

TEST(ChildNameRuleTest, LettersOfEveryScriptBetweenSafeSeparators) {
  struct Case {
    const char* name;
    bool usable;
  };
  const Case cases[] = {
      {"Child 1", true},
      {"Mia Rose", true},
      {"Zo\xC3\xAB Anne-Marie O'Brien Jos\xC3\xA9", true},
      {"O\xE2\x80\x99"
       "Brien",
       true},                                                                             // a typographic apostrophe
      {"\xD0\x9C\xD0\xB8\xD1\x8F", true},                                                 // Cyrillic
      {"\xE5\xB0\x8F\xE6\x98\x8E", true},                                                 // Chinese
      {"\xE0\xA4\xAA\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA4\xBF\xE0\xA4\xAF\xE0\xA4\xBE", true}, // Devanagari, with its signs
      {"\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA9", true},                                         // Arabic
      {"Jos\x65\xCC\x81", false}, // not composed: one name, one file name
      {"\xCC\x81"
       "a",
       false}, // a mark with no letter before it
      {"", false},
      {" Mia", false},
      {"Mia ", false},
      {"Anne-", false},
      {"-Anne", false},
      {"Anne--Marie", false},
      {"a/b", false},
      {"..", false},
      {"a.b", false},
      {"Mia\tRose", false},
      {"ab\xE2\x80\x8B"
       "c",
       false}, // a zero-width space
      {"\xE2\x80\xAE"
       "ab",
       false},             // a right-to-left override
      {"\xFF\xFE", false}, // not UTF-8
      {"UserData", false},
      {"USERDATA", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ChildNameRule::IsUsable(c.name), c.usable) << c.name;
  EXPECT_TRUE(ChildNameRule::IsUsable(std::string(ChildNameRule::k_max_bytes, 'a')));
  EXPECT_FALSE(ChildNameRule::IsUsable(std::string(ChildNameRule::k_max_bytes + 1, 'a')));
}

TEST(ChildNameRuleTest, FoldingSetsLetterCaseAsideInEveryScript) {
  EXPECT_EQ(ChildNameRule::Folded("ZO\xC3\x8B"), ChildNameRule::Folded("zo\xC3\xAB"));
  EXPECT_EQ(ChildNameRule::Folded("\xD0\x9C\xD0\x98\xD0\xAF"), ChildNameRule::Folded("\xD0\xBC\xD0\xB8\xD1\x8F"));
  EXPECT_EQ(ChildNameRule::Folded("Jos\x65\xCC\x81"), ChildNameRule::Folded("JOS\xC3\x89"));
  EXPECT_NE(ChildNameRule::Folded("Mia"), ChildNameRule::Folded("Mila"));
  EXPECT_EQ(ChildNameRule::Composed("Jos\x65\xCC\x81"), "Jos\xC3\xA9");
}

} // namespace
