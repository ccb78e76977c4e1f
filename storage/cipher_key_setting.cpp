#include "storage/cipher_key_setting.h"

#include "engine/core/log.h"
#include "engine/platform/private_files.h"
#include "storage/data_encryptor.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>

namespace {

// The key in use and the source it came from ("env:<file>" or "dir:<directory>"), so that a later
// call for the same source needs no file access.
struct LoadedKey {
  std::string source;
  std::string key_text;
};
LoadedKey s_loaded;

// Wipes a text that held key material before its memory is given back.
struct Wiped {
  std::string text;
  ~Wiped() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  }
};

// A key file: at most 32 digits and one line break. Longer files are read only that far.
std::optional<std::string> read_key_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Wiped contents;
  contents.text.resize(40);
  in.read(contents.text.data(), static_cast<std::streamsize>(contents.text.size()));
  contents.text.resize(static_cast<size_t>(in.gcount()));
  std::string_view view = contents.text;
  if (view.ends_with("\r\n"))
    view.remove_suffix(2);
  else if (view.ends_with('\n'))
    view.remove_suffix(1);
  if (!DataEncryptor::IsValidKeyText(std::string(view))) return std::nullopt;
  return std::string(view);
}

bool use(std::string source, std::string key_text) {
  DataEncryptor::SetKeyText(key_text);
  CipherKeySetting::Forget();
  s_loaded = {std::move(source), std::move(key_text)};
  return true;
}

// The key of this source was loaded before: set it again, in case the cipher was given another.
bool use_loaded() {
  DataEncryptor::SetKeyText(s_loaded.key_text);
  return true;
}

bool apply_from_environment(const std::string& file) {
  std::string source = "env:" + file;
  if (source == s_loaded.source) return use_loaded();
  std::optional<std::string> key = read_key_file(file);
  if (!key) {
    wb::log_error("cipher key: {} names '{}', which is not a readable file holding 32 decimal digits; "
                  "documents are neither read nor written",
                  CipherKeySetting::k_environment_variable, file);
    return false;
  }
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
    wb::log_warning("cipher key: the key file '{}' can be read by other users of this machine", file);
  return use(std::move(source), std::move(*key));
}

void move_aside(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::rename(file, file.string() + std::string(CipherKeySetting::k_corrupt_suffix), error);
  if (error) std::filesystem::remove(file, error);
}

bool apply_from_data_directory(const std::filesystem::path& directory) {
  std::string source = "dir:" + directory.string();
  if (source == s_loaded.source) return use_loaded();
  std::filesystem::path file = directory / CipherKeySetting::k_key_file_name;
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    if (std::optional<std::string> key = read_key_file(file)) return use(std::move(source), std::move(*key));
    wb::log_error("cipher key: the key file in the data directory is damaged; it is moved aside and a new "
                  "key is made (documents written under the old key can no longer be read)");
    move_aside(file);
  }
  std::optional<std::string> drawn = CipherKeySetting::DrawKeyText();
  if (!drawn) {
    wb::log_error("cipher key: the secure random source failed; documents are neither read nor written");
    return false;
  }
  Wiped key{std::move(*drawn)};
  wb::Result<void> made = wb::create_private_directory(directory);
  if (made) made = wb::write_private_file(file, key.text);
  if (!made) {
    // Without a stored key, documents written now could never be read again: write none.
    wb::log_error("cipher key: cannot store a new key ({}); documents are neither read nor written",
                  made.error().text());
    return false;
  }
  return use(std::move(source), key.text);
}

} // namespace

bool CipherKeySetting::Apply(const std::filesystem::path& data_directory) {
  const char* named = std::getenv(k_environment_variable);
  if (named && *named) return apply_from_environment(named);
  return apply_from_data_directory(data_directory);
}

std::optional<std::string> CipherKeySetting::DrawKeyText() {
  std::string digits;
  digits.reserve(32);
  std::array<unsigned char, 48> bytes{};
  while (digits.size() < 32) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
      OPENSSL_cleanse(digits.data(), digits.size());
      return std::nullopt;
    }
    // 250 is the largest multiple of 10 that fits a byte: taking only bytes below it gives each
    // digit the same 25 chances.
    for (unsigned char b : bytes)
      if (b < 250 && digits.size() < 32) digits.push_back(static_cast<char>('0' + b % 10));
  }
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return digits;
}

void CipherKeySetting::Forget() {
  if (!s_loaded.key_text.empty()) OPENSSL_cleanse(s_loaded.key_text.data(), s_loaded.key_text.size());
  s_loaded = {};
}
