/*
 * Keeps one Cipher for the whole process and passes the static calls on to it. Encrypt, Decrypt
 * and GetEncryptedString throw std::logic_error while no key is set; DeriveKey returns nothing
 * instead.
 */
#include "storage/data_encryptor.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The device's document cipher, once start-up has set its key.
std::optional<Cipher>& installed() {
  static std::optional<Cipher> s_cipher;
  return s_cipher;
}

const Cipher& cipher() {
  if (!installed()) throw std::logic_error("DataEncryptor: no key has been set");
  return *installed();
}

} // namespace

bool DataEncryptor::IsValidKeyText(const std::string& keyText) { return Cipher::IsValidKeyText(keyText); }

// emplace destroys the old cipher, wiping its key, before it builds the new one; a text that is no
// key throws and leaves none installed.
void DataEncryptor::SetKeyText(const std::string& keyText) { installed().emplace(keyText); }

bool DataEncryptor::HasKey() { return installed().has_value(); }

void DataEncryptor::ForgetKey() { installed().reset(); }

std::optional<std::array<unsigned char, 32>> DataEncryptor::DeriveKey(std::string_view purpose) {
  if (!installed()) return std::nullopt;
  return installed()->DeriveKey(purpose);
}

std::string DataEncryptor::Encrypt(const std::string& toEncrypt) { return cipher().Encrypt(toEncrypt); }

std::string DataEncryptor::Decrypt(const std::string& toDecrypt) { return cipher().Decrypt(toDecrypt); }

// Base64 has no "#", so distinct cipher texts keep distinct names.
std::string DataEncryptor::GetEncryptedString(const std::string& toEncrypt) {
  std::string s = Encrypt(toEncrypt);
  std::replace(s.begin(), s.end(), '/', '#');
  return s;
}
