#pragma once

#include "engine/core/format.h"
#include "engine/core/message_catalogue.h"

#include <memory>
#include <string>
#include <string_view>

namespace wb {

// The language the user's texts are shown in: the catalogue of the language the host chose at
// start, or none, and then every text shows as written (in English). Texts are written in the
// code and in templates in English and looked up here when shown:
//
//   label->set_text(tr("Not saved: the device is full. Free some space."));
//   label->set_text(tr_format("Seen and heard: {}", name));
//   constexpr const char* k_note = tr_noop("Names use letters, digits and spaces."); // tr(k_note) later
//
// The build collects every text of tr, tr_format, tr_plural and tr_noop (and every Text of a
// translated template) and checks that each catalogue has them all.
class Translation {
public:
  // nullptr: English, the texts as written.
  static void set_catalogue(std::shared_ptr<const MessageCatalogue> catalogue);
  static const MessageCatalogue* catalogue();
  // The catalogue's language ("de", "pt_BR"); "en" without one.
  static std::string language();
};

// The text in the current language; the text itself where the catalogue lacks it.
std::string tr(std::string_view english);
// The singular or plural text for n in the current language.
std::string tr_plural(std::string_view singular, std::string_view plural, long n);
// Marks a text for the catalogues where it is written, to be looked up with tr where it is shown.
constexpr const char* tr_noop(const char* english) { return english; }

// A translated text with "{}" places filled in order (see format.h).
template <class... Args> std::string tr_format(std::string_view english, const Args&... args) {
  return format(tr(english), args...);
}

} // namespace wb
