#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The cipher of every stored document, holding its key: AES-256 in ECB mode with PKCS#7 padding,
// written as standard Base64 without line breaks. ECB without an initialisation vector is what the
// stored files use: equal texts give equal cipher texts, which lets GetEncryptedString name
// directories. A value: code that tries a key (is this the key of those documents?) makes its own
// and leaves the device's cipher (DataEncryptor) as it is. The key is wiped when the value goes.
class Cipher {
public:
  // Raised when cipher text decodes but does not decrypt: another key, or a file cut short.
  struct DecryptError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // The key: a text of 32 ASCII decimal digits whose bytes are the AES-256 key; never logged.
  static bool IsValidKeyText(const std::string& keyText);
  // Throws std::invalid_argument for a key text that is not one.
  explicit Cipher(const std::string& keyText);
  ~Cipher();
  Cipher(const Cipher& other);
  Cipher& operator=(const Cipher& other);

  std::string Encrypt(const std::string& toEncrypt) const;
  // Text that is not valid Base64 is a format error: it is logged and returned unchanged.
  std::string Decrypt(const std::string& toDecrypt) const;

  // A key of its own for another purpose (the family's pictures and voices), derived from this
  // key by HKDF-SHA256 with the purpose as its info, so that neither key tells the other. Nothing
  // when the derivation fails.
  std::optional<std::array<unsigned char, 32>> DeriveKey(std::string_view purpose) const;

private:
  std::array<unsigned char, 32> m_key{};
};
