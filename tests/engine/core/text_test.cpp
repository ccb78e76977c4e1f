/*
 * Checks that trim() and to_lower_ascii() change only the ASCII characters they are meant for and
 * pass other bytes through.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace wb;

TEST(Text, TrimDropsTheCLocaleBlanksAtBothEndsOnly) {
  struct Case {
    std::string_view text, trimmed;
  };
  // The last row ends in a non-ASCII byte pair, which must survive while the blank after it goes.
  const Case cases[] = {
      {"", ""},
      {" \t\n\r\v\f", ""},
      {"word", "word"},
      {"  two words\t", "two words"},
      {"\v\fword\r\n", "word"},
      {"\xC3\xA9t\xC3\xA9 ", "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(Text, LowerTurnsOnlyAsciiCapitals) {
  EXPECT_EQ(to_lower_ascii("UserData 42"), "userdata 42");
  // UTF-8 bytes (here "Émile") pass through as they are.
  EXPECT_EQ(to_lower_ascii("\xC3\x89MILE"), "\xC3\x89mile");
  EXPECT_EQ(to_lower_ascii(""), "");
}
