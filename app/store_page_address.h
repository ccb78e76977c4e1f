#pragma once

#include <optional>
#include <string>
#include <string_view>

// The web address of the store page that shared messages link to. It is a setting: the
// environment variable WORDBLOOM_STORE_URL, when set, names the store's address (for a mirror, a
// test store or a regional site); otherwise the public store is used. The app's own page is that
// address followed by k_details_path and the package identifier. An empty setting counts as unset.
class StorePageAddress {
public:
  static constexpr const char* k_environment_variable = "WORDBLOOM_STORE_URL";
  static constexpr std::string_view k_default = "https://play.google.com";
  static constexpr std::string_view k_details_path = "/store/apps/details?id=";

  // The address in effect now. A setting that is not a plain http or https address is refused
  // with a log line and the default is used, so that a shared link never points somewhere odd.
  static std::string Current();

  // text as a store address, without trailing "/", or nothing when it is not an http(s) address
  // with a host (letters, digits, '-', '.', an optional port) and a path of URL characters only.
  // A query or fragment is refused: the page path and its query follow the address.
  static std::optional<std::string> Accept(std::string_view text);

  // The app's store page for a package identifier, on the address in effect now.
  static std::string PageFor(std::string_view packageIdentifier);
};
