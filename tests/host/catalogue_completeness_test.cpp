// Every text a parent reads, in every language's catalogue: the texts of the templates (each
// translated Text) and of the code (tr, tr_format, tr_plural, tr_noop, as xgettext collects them
// into the build's code_messages.pot). A text added in English without its translations fails
// here, and the failure lists the missing entries ready to be filled in.
#include "tests/support/app_world.h"

#include "engine/core/message_catalogue.h"

#include "tests/host/po_quoted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace wb {
namespace {

using wb::test::quoted;

const std::filesystem::path k_source(WORDBLOOM_SOURCE_DIR);
const std::filesystem::path k_catalogues = k_source / "resources" / "Locale";
// The languages of the parents' area besides English, which the texts are written in.
const std::vector<std::string> k_languages{"de", "es", "fr", "it", "pt_BR"};

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Message {
  std::string plural; // empty for a text without plural forms
  std::set<std::string> places;
};
using Messages = std::map<std::string, Message>;

// The translated texts of every template and scene in the resource folder.
void collect_templates(Messages& messages) {
  test::AppWorld app;
  const std::filesystem::path resources = std::filesystem::path(WORDBLOOM_BINARY_DIR) / "resources";
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"Prefabs", "Scenes"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resources / folder))
      // The host's sample screen (its class is the host's own) is shown in no language.
      if (entry.path().extension() == ".xml" && entry.path().stem() != "Sample") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const std::filesystem::path& file : files) {
    std::string path = std::filesystem::relative(file, resources).replace_extension().generic_string();
    Result<std::shared_ptr<const ObjectTemplate>> loaded = app.engine->templates().load(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();
    for (const ObjectTemplate::TranslatableText& t : loaded.value()->translatable_texts())
      messages[t.text].places.insert(path + ".xml:" + std::to_string(t.line));
  }
}

void collect_code(Messages& messages) {
  const std::string file = WORDBLOOM_CODE_MESSAGES;
  Result<MessageCatalogue> code = MessageCatalogue::parse(read(file), file);
  ASSERT_TRUE(code.ok()) << code.error().text();
  ASSERT_FALSE(code.value().entries().empty()) << file << " holds no text: is the marker still tr?";
  for (const MessageCatalogue::Entry& e : code.value().entries()) {
    Message& m = messages[e.id];
    m.plural = e.id_plural;
    m.places.insert(e.references.begin(), e.references.end());
  }
}

Messages all_messages() {
  Messages messages;
  collect_templates(messages);
  collect_code(messages);
  return messages;
}

size_t places_of_braces(const std::string& text) {
  size_t n = 0;
  for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + 2)) ++n;
  return n;
}

std::string entry_text(const std::string& id, const Message& m) {
  std::string out = "#:";
  for (const std::string& place : m.places) out += " " + place;
  out += "\nmsgid " + quoted(id) + "\n";
  if (m.plural.empty()) return out + "msgstr \"\"\n";
  return out + "msgid_plural " + quoted(m.plural) + "\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n";
}

TEST(Catalogues, EveryLanguageHasACatalogue) {
  for (const std::string& language : k_languages) {
    const std::filesystem::path file = k_catalogues / (language + ".po");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Result<MessageCatalogue> catalogue = MessageCatalogue::parse(read(file), file.string());
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().text();
    EXPECT_EQ(catalogue.value().language(), language) << file << ": the header's Language";
  }
}

// Writes every text with its places as a template catalogue beside the build (build/locale/
// wordbloom.pot, for msgmerge), and holds each catalogue to it.
TEST(Catalogues, EveryCatalogueTranslatesEveryText) {
  const Messages messages = all_messages();
  ASSERT_FALSE(messages.empty());
  {
    std::ofstream pot(std::filesystem::path(WORDBLOOM_BINARY_DIR) / "locale" / "wordbloom.pot");
    pot << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const auto& [id, m] : messages) pot << "\n" << entry_text(id, m);
  }
  for (const std::string& language : k_languages) {
    const std::filesystem::path file = k_catalogues / (language + ".po");
    Result<MessageCatalogue> parsed = MessageCatalogue::parse(read(file), file.string());
    ASSERT_TRUE(parsed.ok()) << parsed.error().text();
    const MessageCatalogue& catalogue = parsed.value();
    std::string missing, wrong;
    size_t missing_count = 0;
    for (const auto& [id, m] : messages) {
      const std::string* one = m.plural.empty() ? catalogue.find(id) : catalogue.find_plural(id, 1);
      const std::string* many = m.plural.empty() ? one : catalogue.find_plural(id, 5);
      if (!one || !many) {
        missing += "\n" + entry_text(id, m);
        ++missing_count;
        continue;
      }
      for (const std::string* form : {one, many})
        if (places_of_braces(*form) != places_of_braces(id))
          wrong += "\n" + quoted(id) + " has " + std::to_string(places_of_braces(id)) + " {} but its translation " +
                   quoted(*form) + " has " + std::to_string(places_of_braces(*form));
    }
    EXPECT_EQ(missing_count, 0u) << file.string() << " lacks " << missing_count
                                 << " texts; add each with its translation (an empty or fuzzy one counts as "
                                    "missing):\n"
                                 << missing;
    EXPECT_TRUE(wrong.empty()) << file.string() << ": a translation must keep every {} of its text" << wrong;
  }
}

} // namespace
} // namespace wb
