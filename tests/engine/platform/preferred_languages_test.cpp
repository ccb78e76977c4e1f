#include "engine/platform/preferred_languages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace wb {
namespace {

std::vector<std::string> from(const std::map<std::string, std::string>& environment) {
  return preferred_languages([&](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  });
}

TEST(PreferredLanguages, ReadTheLocaleSettingsInPosixOrder) {
  using List = std::vector<std::string>;
  EXPECT_EQ(from({}), List{});
  EXPECT_EQ(from({{"LANG", "de_DE.UTF-8"}}), List{"de_DE"});
  EXPECT_EQ(from({{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}), List{"fr_FR"});
  EXPECT_EQ(from({{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "it_IT@euro"}}), List{"it_IT"});
  EXPECT_EQ(from({{"LANG", "de_DE"}, {"LANGUAGE", "pt_BR:es"}}), (List{"pt_BR", "es", "de_DE"}));
  // Empty settings count as unset; C and POSIX stand for English.
  EXPECT_EQ(from({{"LANG", "fr_FR"}, {"LC_ALL", ""}, {"LANGUAGE", ""}}), List{"fr_FR"});
  EXPECT_EQ(from({{"LANG", "C.UTF-8"}}), List{"en"});
  EXPECT_EQ(from({{"LC_ALL", "POSIX"}}), List{"en"});
}

TEST(PreferredLanguages, ChooseTheCatalogueOfTheFirstLanguageThatHasOne) {
  const std::vector<std::string> available{"de", "es", "fr", "it", "pt_BR"};
  struct Case {
    std::vector<std::string> preferred;
    const char* chosen;
  } cases[] = {
      {{}, ""},
      {{"de_DE"}, "de"},
      {{"de_AT"}, "de"},
      {{"pt-BR"}, "pt_BR"},
      {{"pt_PT"}, "pt_BR"},
      {{"pt"}, "pt_BR"},
      {{"es-419"}, "es"},
      {{"FR_ca"}, "fr"},
      // English first is English, though a later language has a catalogue.
      {{"en_GB", "de_DE"}, ""},
      // A language without a catalogue gives way to the next.
      {{"nl_NL", "it_IT"}, "it"},
      {{"nl_NL", "ja"}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_catalogue(c.preferred, available), c.chosen)
        << (c.preferred.empty() ? std::string("(none)") : c.preferred.front());
  // Language and region together win over the language alone.
  EXPECT_EQ(choose_catalogue({"pt_PT"}, {"pt_BR", "pt_PT"}), "pt_PT");
  EXPECT_EQ(choose_catalogue({"de_CH"}, {"de_CH", "de"}), "de_CH");
}

} // namespace
} // namespace wb
