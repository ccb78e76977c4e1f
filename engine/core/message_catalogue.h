#pragma once

#include "engine/core/result.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The translations of one language, read from a gettext catalogue (a .po file): each English
// text (msgid, with its msgctxt where one is given) and what to show instead. Entries marked
// fuzzy and entries left empty count as untranslated, as gettext's own tools count them, so that
// the English text shows. Plural entries carry one form per plural class of the language; the
// header's Plural-Forms says which class a number falls in (the rules of the languages the app is
// translated into: "n != 1", "n > 1" and "0").
class MessageCatalogue {
public:
  struct Entry {
    std::string context;
    std::string id;
    std::string id_plural;
    std::vector<std::string> forms; // msgstr, or msgstr[0], msgstr[1], ...
    int line = 0;                   // where the entry's msgid stands
    // Not fuzzy, and every form given: what lookups find.
    bool translated = false;
    // Where the text is used, from the "#:" comments ("parents/report_card.cpp:79").
    std::vector<std::string> references;
  };

  // Reads a whole catalogue; a fault names the file and line (a broken quote, an unknown escape,
  // a keyword out of place, a msgid given twice, a plural rule it cannot evaluate).
  static Result<MessageCatalogue> parse(std::string_view text, std::string file_name);

  // The translation of a text, or nullptr when the catalogue has none.
  const std::string* find(std::string_view id, std::string_view context = {}) const;
  // The form for the number n, or nullptr when the catalogue has none.
  const std::string* find_plural(std::string_view id, long n, std::string_view context = {}) const;

  // The "Language" of the header ("de", "pt_BR"), empty where the header gives none.
  const std::string& language() const { return m_language; }
  const std::string& file_name() const { return m_file; }
  // Every entry but the header, translated or not, in the order of the file.
  const std::vector<Entry>& entries() const { return m_entries; }

private:
  enum class PluralRule { NotOne, MoreThanOne, None };
  static std::string key(std::string_view context, std::string_view id);
  const Entry* lookup(std::string_view id, std::string_view context) const;

  std::string m_file;
  std::string m_language;
  PluralRule m_plural = PluralRule::NotOne;
  std::vector<Entry> m_entries;
  std::map<std::string, size_t, std::less<>> m_index;
};

} // namespace wb
