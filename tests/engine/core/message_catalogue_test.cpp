/*
 * Parses gettext PO text held in memory and checks the lookups, the plural choice, the error
 * positions and the program-wide translation calls built on top. One French text feeds the lookup,
 * plural and translation tests through a helper that parses it afresh for each, so those tests
 * share no catalogue object. The broken texts go straight to the parser, because there the failed
 * result is what is examined. The last test installs a catalogue in global state and has to remove
 * it again before it ends.
 */
#include "engine/core/message_catalogue.h"
#include "engine/core/translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace wb {
namespace {

// A raw string, so the parser itself receives each backslash escape as two characters and has to
// decode it.
constexpr const char* k_french = R"po(# French texts.
msgid ""
msgstr ""
"Language: fr\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"

#: parents/report_card.cpp:79
msgid "Seen and heard: {}"
msgstr "Vu et entendu : {}"

msgid ""
"Delete this child?\n"
"Their name will be gone."
msgstr ""
"Supprimer cet enfant ?\n"
"Son prénom sera perdu."

msgid "Say \"hi\"\t\\"
msgstr "Dites « salut »\t\\"

msgctxt "switch"
msgid "On"
msgstr "Oui"

msgid "On"
msgstr "Sur"

#, fuzzy
msgid "Music"
msgstr "Musique"

msgid "Sound effects"
msgstr ""

msgid "Wait {} second"
msgid_plural "Wait {} seconds"
msgstr[0] "Attendez {} seconde"
msgstr[1] "Attendez {} secondes"
)po";

// A helper that returns a value cannot use ASSERT, so a failed parse is recorded and an empty
// catalogue returned, which lets the caller go on without taking a value from a failed result.
MessageCatalogue parsed(const std::string& text) {
  Result<MessageCatalogue> c = MessageCatalogue::parse(text, "fr.po");
  EXPECT_TRUE(c.ok()) << c.error().text();
  return c ? c.take() : MessageCatalogue::parse("", "empty.po").take();
}

TEST(MessageCatalogue, ReadsEntriesAsGettextWritesThem) {
  MessageCatalogue c = parsed(k_french);
  EXPECT_EQ(c.language(), "fr");
  ASSERT_NE(c.find("Seen and heard: {}"), nullptr);
  EXPECT_EQ(*c.find("Seen and heard: {}"), "Vu et entendu : {}");
  ASSERT_NE(c.find("Delete this child?\nTheir name will be gone."), nullptr);
  EXPECT_EQ(*c.find("Delete this child?\nTheir name will be gone."), "Supprimer cet enfant ?\nSon prénom sera perdu.");
  ASSERT_NE(c.find("Say \"hi\"\t\\"), nullptr);
  EXPECT_EQ(*c.find("Say \"hi\"\t\\"), "Dites « salut »\t\\");
  // A context tells two uses of one text apart.
  EXPECT_EQ(*c.find("On", "switch"), "Oui");
  EXPECT_EQ(*c.find("On"), "Sur");
  // Fuzzy and empty translations are not used, as gettext's tools do not use them.
  EXPECT_EQ(c.find("Music"), nullptr);
  EXPECT_EQ(c.find("Sound effects"), nullptr);
  EXPECT_EQ(c.find("Never written"), nullptr);
  // The fuzzy and the untranslated entry are stored although find() skips them; the header with
  // the empty msgid is not counted.
  EXPECT_EQ(c.entries().size(), 8u);
  EXPECT_EQ(c.entries()[0].references, (std::vector<std::string>{"parents/report_card.cpp:79"}));
}

TEST(MessageCatalogue, ChoosesThePluralFormByTheLanguagesRule) {
  MessageCatalogue french = parsed(k_french);
  // French counts 0 and 1 as singular.
  EXPECT_EQ(*french.find_plural("Wait {} second", 0), "Attendez {} seconde");
  // The rule n > 1 gives 0 for n = 1, which picks msgstr[0], and 1 for n = 2, which picks
  // msgstr[1].
  EXPECT_EQ(*french.find_plural("Wait {} second", 1), "Attendez {} seconde");
  EXPECT_EQ(*french.find_plural("Wait {} second", 2), "Attendez {} secondes");
  // An entry with plural forms is reached through find_plural() alone.
  EXPECT_EQ(french.find("Wait {} second"), nullptr);
  std::string german = k_french;
  // Only the header's rule changes and the texts stay French: with n != 1, a count of 0 now gives
  // form 1.
  german.replace(german.find("(n > 1)"), 7, "(n != 1)");
  MessageCatalogue c = parsed(german);
  EXPECT_EQ(*c.find_plural("Wait {} second", 0), "Attendez {} secondes");
  EXPECT_EQ(*c.find_plural("Wait {} second", 1), "Attendez {} seconde");
}

TEST(MessageCatalogue, RefusesABrokenFileNamingItsLine) {
  // Lines count from 1. A repeated entry and a bad plural rule are reported at the msgid that
  // opens their entry, not at the line where the trouble shows.
  struct Case {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"msgid \"a\"\nmsgstr \"b", 2, "closing quote"},
      {"msgid \"a\"\nmsgstr \"b\\q\"", 2, "unknown escape"},
      {"msgid \"a\" x\nmsgstr \"b\"", 1, "follows the closing quote"},
      {"msgstr \"b\"", 1, "msgstr out of place"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"", 4, "given twice"},
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"", 3, "msgid out of place"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"", 3, "msgstr[0] was expected"},
      {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 1);\\n\"", 1, "plural rule"},
      {"\"a\"", 1, "no keyword before it"},
      {"msgid \"a\"", 1, "ends inside an entry"},
      {"msgtext \"a\"", 1, "unknown keyword"},
  };
  for (const Case& c : cases) {
    Result<MessageCatalogue> r = MessageCatalogue::parse(c.text, "x.po");
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error().file, "x.po");
    EXPECT_EQ(r.error().line, c.line) << c.text << ": " << r.error().text();
    EXPECT_NE(r.error().message.find(c.says), std::string::npos) << c.text << ": " << r.error().text();
  }
}

TEST(Translation, ShowsTheCurrentCatalogueOrTheTextAsWritten) {
  EXPECT_EQ(Translation::language(), "en");
  EXPECT_EQ(tr("Seen and heard: {}"), "Seen and heard: {}");
  EXPECT_EQ(tr_plural("Wait {} second", "Wait {} seconds", 3), "Wait {} seconds");
  Translation::set_catalogue(std::make_shared<const MessageCatalogue>(parsed(k_french)));
  EXPECT_EQ(Translation::language(), "fr");
  EXPECT_EQ(tr_format("Seen and heard: {}", "Mia"), "Vu et entendu : Mia");
  // The fuzzy entry counts as missing, so the source text is shown.
  EXPECT_EQ(tr("Music"), "Music");
  EXPECT_EQ(format(tr_plural("Wait {} second", "Wait {} seconds", 3), 3), "Attendez 3 secondes");
  // Without this reset, later tests in the same process would still see French; "On" would then
  // come back as "Sur".
  Translation::set_catalogue(nullptr);
  EXPECT_EQ(tr("On"), "On");
}

} // namespace
} // namespace wb
