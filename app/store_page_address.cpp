/*
 * Builds the web address of the app's store page from an environment setting or the built-in
 * default. PageFor takes its base from Current, which passes a non-empty setting through Accept
 * and falls back to the default on refusal. The setting is read again on each call, so no result
 * is kept between calls.
 */
#include "app/store_page_address.h"

#include "engine/core/log.h"

#include <cctype>
#include <cstdlib>

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool is_host_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':'; }

// The characters a URL path may hold as they stand (unreserved, sub-delimiters, ':', '@', '/' and
// '%' of an escape).
bool is_path_char(char c) {
  static constexpr std::string_view k_others = "-._~!$&'()*+,;=:@/%";
  return std::isalnum(static_cast<unsigned char>(c)) || k_others.find(c) != std::string_view::npos;
}

} // namespace

std::optional<std::string> StorePageAddress::Accept(std::string_view text) {
  size_t scheme_end = 0;
  if (starts_with_ignoring_case(text, "https://"))
    scheme_end = 8;
  else if (starts_with_ignoring_case(text, "http://"))
    scheme_end = 7;
  else
    return std::nullopt;
  // With no slash after the scheme, find gives npos and min turns it into the text's length,
  // leaving an empty path.
  const size_t host_end = std::min(text.find('/', scheme_end), text.size());
  const std::string_view host = text.substr(scheme_end, host_end - scheme_end);
  if (host.empty() || host.front() == '.' || host.front() == ':' || host.front() == '-') return std::nullopt;
  for (char c : host)
    if (!is_host_char(c)) return std::nullopt;
  for (char c : text.substr(host_end))
    if (!is_path_char(c)) return std::nullopt;
  // Trailing slashes go because k_details_path begins with one; stopping at host_end keeps the
  // host whole.
  std::string address(text);
  while (address.size() > host_end && address.back() == '/') address.pop_back();
  return address;
}

std::string StorePageAddress::Current() {
  const char* set = std::getenv(k_environment_variable);
  if (!set || !*set) return std::string(k_default);
  if (std::optional<std::string> address = Accept(set)) return *address;
  wb::log_warning("store page: {} '{}' is not an http or https address; using {}", k_environment_variable, set,
                  k_default);
  return std::string(k_default);
}

std::string StorePageAddress::PageFor(std::string_view packageIdentifier) {
  return Current() + std::string(k_details_path) + std::string(packageIdentifier);
}
