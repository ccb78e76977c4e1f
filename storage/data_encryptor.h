#pragma once

#include "storage/cipher.h"

#include <array>
#include <optional>
#include <string_view>

#include <string>

// The device's document cipher (storage/cipher.h), the one every stored document of this device is
// enciphered with, for the stores that read and write them. Start-up sets its key from the app's
// settings (CipherKeySetting), and nothing else changes it.
class DataEncryptor {
public:
  using DecryptError = Cipher::DecryptError;

  static std::string Encrypt(const std::string& toEncrypt);
  // Text that is not valid Base64 is a format error: it is logged and returned unchanged.
  static std::string Decrypt(const std::string& toDecrypt);
  // Encrypt with every "/" replaced by "#", usable as a directory name.
  static std::string GetEncryptedString(const std::string& toEncrypt);

  // The key: a text of 32 ASCII decimal digits whose bytes are the AES-256 key. It is set at
  // start-up from the app's settings; it is never logged.
  static bool IsValidKeyText(const std::string& keyText);
  static void SetKeyText(const std::string& keyText);
  static bool HasKey();
  // No key any more, as when the key's setting names a file that holds none.
  static void ForgetKey();
  // The device's key for another purpose (see Cipher::DeriveKey); nothing when no key has been set.
  static std::optional<std::array<unsigned char, 32>> DeriveKey(std::string_view purpose);
};
