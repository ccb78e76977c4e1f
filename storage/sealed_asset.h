#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The cipher of the family's own pictures, voices and their index: AES-256-GCM, each file with a
// fresh random nonce of its own, under a key derived from the documents' key (see
// DataEncryptor::DeriveKey). The file's name is authenticated with it, so a file copied over
// another is refused as surely as one changed or cut short. A sealed file is
// "WBS1" + nonce (12 bytes) + cipher text + tag (16 bytes).
class SealedAsset {
public:
  using Key = std::array<unsigned char, 32>;
  static constexpr std::string_view k_magic = "WBS1";
  static constexpr size_t k_nonce_bytes = 12;
  static constexpr size_t k_tag_bytes = 16;

  // Nothing when the random source or the cipher fails.
  static std::optional<std::string> Seal(const Key& key, std::string_view name, std::string_view plain);
  // Nothing when sealed is not a sealed file of that name under that key, or was changed.
  static std::optional<std::string> Open(const Key& key, std::string_view name, std::string_view sealed);
};
