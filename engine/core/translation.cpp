/*
 * Holds the one catalogue shared by the whole program and looks texts up in it, falling back to
 * the text as written.
 */
#include "engine/core/translation.h"

namespace wb {

namespace {
std::shared_ptr<const MessageCatalogue>& current() {
  // Made on first use, so that code running during static initialisation can already call in.
  static std::shared_ptr<const MessageCatalogue> catalogue;
  return catalogue;
}
} // namespace

void Translation::set_catalogue(std::shared_ptr<const MessageCatalogue> catalogue) { current() = std::move(catalogue); }

const MessageCatalogue* Translation::catalogue() { return current().get(); }

std::string Translation::language() {
  const MessageCatalogue* c = catalogue();
  return c && !c->language().empty() ? c->language() : std::string("en");
}

std::string tr(std::string_view english) {
  const MessageCatalogue* c = Translation::catalogue();
  const std::string* found = c ? c->find(english) : nullptr;
  return found ? *found : std::string(english);
}

std::string tr_plural(std::string_view singular, std::string_view plural, long n) {
  const MessageCatalogue* c = Translation::catalogue();
  const std::string* found = c ? c->find_plural(singular, n) : nullptr;
  if (found) return *found;
  // Without an entry the English rule applies: 1 takes the singular, 0 and 2 the plural.
  return std::string(n == 1 ? singular : plural);
}

} // namespace wb
