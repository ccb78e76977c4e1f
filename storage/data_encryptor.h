#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The cipher of every stored document: AES-256 in ECB mode with PKCS#7 padding, written as
// standard Base64 without line breaks. ECB without an initialisation vector is what the stored
// files use: equal texts give equal cipher texts, which lets GetEncryptedString name directories.
class DataEncryptor {
public:
  // Raised when cipher text decodes but does not decrypt: another key, or a file cut short.
  struct DecryptError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  static std::string Encrypt(const std::string& toEncrypt);
  // Text that is not valid Base64 is a format error: it is logged and returned unchanged.
  static std::string Decrypt(const std::string& toDecrypt);
  // Encrypt with every "/" replaced by "#", usable as a directory name.
  static std::string GetEncryptedString(const std::string& toEncrypt);

  // The key: a text of 32 ASCII decimal digits whose bytes are the AES-256 key. It is set once at
  // start-up from the app's settings; it is never logged.
  static bool IsValidKeyText(const std::string& keyText);
  static void SetKeyText(const std::string& keyText);
  static bool HasKey();
  // No key any more, as when the key's setting names a file that holds none.
  static void ForgetKey();

  // A key of its own for another purpose (the family's pictures and voices), derived from the
  // documents' key by HKDF-SHA256 with the purpose as its info, so that neither key tells the other.
  // Nothing when no key has been set.
  static std::optional<std::array<unsigned char, 32>> DeriveKey(std::string_view purpose);
};
