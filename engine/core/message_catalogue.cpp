/*
 * Turns the text of a gettext catalogue into an indexed list of entries and answers lookups from
 * it. The parser walks the text line by line and gathers one pending entry, and finish() checks
 * and stores that entry once a comment, a new keyword or the end of the text shows it is complete.
 * The header entry is not stored; it sets the language and the plural rule that find_plural()
 * later uses to pick a form. The first fault ends the parse, so a caller gets a whole catalogue or
 * an error.
 */
#include "engine/core/message_catalogue.h"

#include "engine/core/format.h"
#include "engine/core/text.h"

#include <algorithm>
#include <optional>

namespace wb {

namespace {

// Reads one "..." string with C escapes; the text after it must be blank.
std::optional<std::string> read_quoted(std::string_view text, std::string& error) {
  text = trim(text);
  if (text.size() < 2 || text.front() != '"') {
    error = "a text in double quotes was expected";
    return std::nullopt;
  }
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      if (!trim(text.substr(i + 1)).empty()) {
        error = "something follows the closing quote";
        return std::nullopt;
      }
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end has nothing to escape, so it is reported as a missing closing
    // quote.
    if (++i == text.size()) break;
    switch (text[i]) {
    case 'n': out += '\n'; break;
    case 't': out += '\t'; break;
    case 'r': out += '\r'; break;
    case '"': out += '"'; break;
    case '\\': out += '\\'; break;
    default: error = format("unknown escape '\\{}'", text[i]); return std::nullopt;
    }
  }
  error = "the closing quote is missing";
  return std::nullopt;
}

// The value of one header field ("Language: de\n" gives "de" for "Language").
std::string header_field(std::string_view header, std::string_view name) {
  size_t at = 0;
  while (at < header.size()) {
    size_t end = header.find('\n', at);
    std::string_view line = header.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // The colon must follow the name at once, so "Language" does not match a "Language-Team:"
    // line.
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
      return std::string(trim(line.substr(name.size() + 1)));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return {};
}

// Lets the plural rule be compared however it is spaced: "nplurals=2; plural=(n != 1);" becomes
// "nplurals=2;plural=(n!=1);".
std::string without_blanks(std::string_view text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' ' && c != '\t'; });
  return out;
}

} // namespace

// An empty context adds no separator, so an entry with msgctxt "" and one with no msgctxt share a
// key and count as duplicates.
std::string MessageCatalogue::key(std::string_view context, std::string_view id) {
  // The context and the text joined as gettext joins them in its compiled catalogues.
  return context.empty() ? std::string(id) : std::string(context) + '\x04' + std::string(id);
}

Result<MessageCatalogue> MessageCatalogue::parse(std::string_view text, std::string file_name) {
  MessageCatalogue catalogue;
  catalogue.m_file = std::move(file_name);
  const std::string& file = catalogue.m_file;

  // The part of an entry that continuation lines ("...") add to.
  enum class Part { None, Context, Id, IdPlural, Form };
  Part part = Part::None;
  Entry entry;
  bool has_id = false, fuzzy = false, header_seen = false;
  // Points into the pending entry, so it is cleared whenever that entry is replaced and taken
  // again after each push_back, which may move the strings in forms.
  std::string* target = nullptr;

  std::optional<Error> fault;
  // Closes the pending entry and resets the state for the next one; false means fault is set. With
  // no msgid pending, as in an empty text or after trailing comments, there is nothing to do.
  auto finish = [&]() -> bool {
    if (!has_id) return true;
    if (entry.forms.empty()) {
      fault = Error{file, entry.line, "the entry has no msgstr"};
      return false;
    }
    // An empty msgid is the header only without a context; with one it is stored like other
    // entries.
    if (entry.id.empty() && entry.context.empty()) {
      if (header_seen) {
        fault = Error{file, entry.line, "a second header"};
        return false;
      }
      header_seen = true;
      // A template's header is fuzzy, with placeholders for the fields: nothing to read there.
      if (fuzzy) {
        entry = Entry{};
        has_id = fuzzy = false;
        part = Part::None;
        target = nullptr;
        return true;
      }
      catalogue.m_language = header_field(entry.forms[0], "Language");
      std::string plural = without_blanks(header_field(entry.forms[0], "Plural-Forms"));
      if (plural.empty() || plural.find("plural=(n!=1)") != std::string::npos ||
          plural.find("plural=n!=1") != std::string::npos) {
        catalogue.m_plural = PluralRule::NotOne;
      } else if (plural.find("plural=(n>1)") != std::string::npos || plural.find("plural=n>1") != std::string::npos) {
        catalogue.m_plural = PluralRule::MoreThanOne;
      } else if (plural.find("plural=0") != std::string::npos) {
        catalogue.m_plural = PluralRule::None;
      } else {
        fault = Error{file, entry.line, format("plural rule '{}' is not one of n != 1, n > 1 and 0", plural)};
        return false;
      }
    } else {
      // One empty form makes the whole plural entry untranslated. It is still stored and indexed,
      // so a second entry with the same key is caught.
      entry.translated = !fuzzy && std::all_of(entry.forms.begin(), entry.forms.end(),
                                               [](const std::string& f) { return !f.empty(); });
      std::string k = key(entry.context, entry.id);
      if (catalogue.m_index.count(k)) {
        fault = Error{file, entry.line, format("msgid \"{}\" is given twice", entry.id)};
        return false;
      }
      // The index holds a position, not a pointer, so it stays right as m_entries grows. It must
      // be taken before the push_back: the first entry gets 0.
      catalogue.m_index.emplace(k, catalogue.m_entries.size());
      catalogue.m_entries.push_back(std::move(entry));
    }
    entry = Entry{};
    has_id = fuzzy = false;
    part = Part::None;
    target = nullptr;
    return true;
  };

  int line_number = 0;
  size_t at = 0;
  // Using <= gives the empty line after a final newline its turn; for "a\n" at goes 0, 2, 3, and
  // size() + 1 is what ends the loop.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++line_number;
    // A UTF-8 byte order mark would otherwise become part of the first keyword or hide a leading
    // '#'.
    if (line_number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    std::string_view trimmed = trim(line);
    if (trimmed.empty()) continue;
    if (trimmed.front() == '#') {
      // A comment ends the entry before it; its flags belong to the next one.
      if (part == Part::Form && !finish()) return *fault;
      if (trimmed.substr(0, 2) == "#,") fuzzy = fuzzy || trimmed.find("fuzzy") != std::string_view::npos;
      if (trimmed.substr(0, 2) == "#:") {
        std::string_view places = trimmed.substr(2);
        while (!(places = trim(places)).empty()) {
          size_t blank = places.find_first_of(" \t");
          entry.references.emplace_back(places.substr(0, blank));
          places = blank == std::string_view::npos ? std::string_view() : places.substr(blank);
        }
      }
      continue;
    }
    std::string error;
    // Long texts are often written as msgid "" followed by quoted lines; each is appended to the
    // text last begun, without a separator.
    if (trimmed.front() == '"') {
      if (!target) return Error{file, line_number, "a continued text with no keyword before it"};
      std::optional<std::string> more = read_quoted(trimmed, error);
      if (!more) return Error{file, line_number, error};
      *target += *more;
      continue;
    }
    size_t space = trimmed.find_first_of(" \t");
    std::string_view keyword = trimmed.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed.substr(space);
    std::optional<std::string> value = read_quoted(rest, error);
    if (!value) return Error{file, line_number, format("{}: {}", keyword, error)};

    if (keyword == "msgctxt" || keyword == "msgid") {
      // A keyword that starts a new entry closes the one before; finish() sets part back to None,
      // which the order checks below rely on.
      if (part == Part::Form && !finish()) return *fault;
      if (keyword == "msgctxt") {
        if (part != Part::None) return Error{file, line_number, "msgctxt out of place"};
        entry.context = std::move(*value);
        part = Part::Context;
        target = &entry.context;
      } else {
        if (part != Part::None && part != Part::Context) return Error{file, line_number, "msgid out of place"};
        entry.id = std::move(*value);
        entry.line = line_number;
        has_id = true;
        part = Part::Id;
        target = &entry.id;
      }
    } else if (keyword == "msgid_plural") {
      if (part != Part::Id) return Error{file, line_number, "msgid_plural out of place"};
      entry.id_plural = std::move(*value);
      part = Part::IdPlural;
      target = &entry.id_plural;
    } else if (keyword == "msgstr") {
      // Requiring Id refuses a second msgstr, and also a plain msgstr after msgid_plural.
      if (part != Part::Id) return Error{file, line_number, "msgstr out of place"};
      entry.forms.push_back(std::move(*value));
      part = Part::Form;
      target = &entry.forms.back();
    } else if (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']') {
      // Drops the 7 characters of "msgstr[" and the closing bracket: "msgstr[1]" has 9 characters,
      // so 9 - 8 leaves "1".
      std::string_view index = keyword.substr(7, keyword.size() - 8);
      const bool plural_entry = !entry.id_plural.empty();
      if (!plural_entry || (part != Part::IdPlural && part != Part::Form))
        return Error{file, line_number, format("{} out of place", keyword)};
      // Comparing as text forces the forms to come as 0, 1, 2 without gaps or repeats, so a form's
      // position in the vector is its plural class.
      if (index != std::to_string(entry.forms.size()))
        return Error{file, line_number, format("{} where msgstr[{}] was expected", keyword, entry.forms.size())};
      entry.forms.push_back(std::move(*value));
      part = Part::Form;
      target = &entry.forms.back();
    } else {
      return Error{file, line_number, format("unknown keyword '{}'", keyword)};
    }
  }
  if (part != Part::None && part != Part::Form) return Error{file, line_number, "the file ends inside an entry"};
  // No later line closes the last entry, so it is stored here.
  if (!finish()) return *fault;
  return catalogue;
}

// Missing and untranslated entries both give nullptr. The result points into m_entries and must
// not outlive the catalogue.
const MessageCatalogue::Entry* MessageCatalogue::lookup(std::string_view id, std::string_view context) const {
  auto it = m_index.find(key(context, id));
  if (it == m_index.end() || !m_entries[it->second].translated) return nullptr;
  return &m_entries[it->second];
}

const std::string* MessageCatalogue::find(std::string_view id, std::string_view context) const {
  const Entry* e = lookup(id, context);
  // A plural entry is not found here, only through find_plural(). forms[0] exists because finish()
  // refuses an entry without forms.
  return e && e->id_plural.empty() ? &e->forms[0] : nullptr;
}

const std::string* MessageCatalogue::find_plural(std::string_view id, long n, std::string_view context) const {
  const Entry* e = lookup(id, context);
  if (!e || e->id_plural.empty()) return nullptr;
  size_t form = 0;
  switch (m_plural) {
  // The rules differ at zero: for n = 0 this one picks form 1, while MoreThanOne picks form 0.
  case PluralRule::NotOne: form = n != 1 ? 1 : 0; break;
  case PluralRule::MoreThanOne: form = n > 1 ? 1 : 0; break;
  case PluralRule::None: form = 0; break;
  }
  // The file may give fewer forms than the rule needs: with only msgstr[0], n = 5 under NotOne
  // asks for form 1 and gets nullptr.
  return form < e->forms.size() ? &e->forms[form] : nullptr;
}

} // namespace wb
