#include "storage/cipher_key_setting.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/data_files.h"
#include "engine/platform/private_files.h"
#include "storage/data_encryptor.h"
#include "storage/lost_key_documents.h"

#include <array>
#include <cstdlib>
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

// A key file holds 32 digits; white space around them (a line break, a space typed by hand) is
// ignored. Anything larger than this is no key file.
constexpr size_t k_max_key_file_size = 4096;

// The key of a key file, or why it holds none (for the log; never the file's text).
struct KeyFileRead {
  std::optional<std::string> key_text;
  std::string reason;
  bool missing = false;
};

KeyFileRead read_key_file(const std::filesystem::path& file) {
  wb::Result<std::string> read = wb::read_data_file(file, k_max_key_file_size);
  if (!read) return {std::nullopt, read.error().message, read.error().kind == wb::ErrorKind::Missing};
  Wiped contents{read.take()};
  std::string_view view = wb::trim(contents.text);
  Wiped key{std::string(view)};
  if (!DataEncryptor::IsValidKeyText(key.text)) return {std::nullopt, "it does not hold 32 decimal digits", false};
  return {std::move(key.text), {}, false};
}

std::optional<std::string> read_key_text(const std::filesystem::path& file) { return read_key_file(file).key_text; }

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
  KeyFileRead key = read_key_file(file);
  if (!key.key_text) {
    wb::log_error("cipher key: {} names '{}', which holds no usable key ({}); documents are neither read nor "
                  "written",
                  CipherKeySetting::k_environment_variable, file, key.reason);
    return false;
  }
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
    wb::log_warning("cipher key: the key file '{}' can be read by other users of this machine", file);
  return use(std::move(source), std::move(*key.key_text));
}

// A key file that cannot be read, or a missing one beside enciphered documents: those documents
// may decipher only with the key that is gone, so they are kept with the key file in a folder of
// their own instead of being read with a fresh key and set aside one by one. False when that
// could not be done; then no key is used, so that nothing is written over them.
bool keep_documents_of_lost_key(const std::filesystem::path& directory, const std::filesystem::path& file,
                                const KeyFileRead& key) {
  std::vector<std::filesystem::path> documents = LostKeyDocuments::EncipheredDocuments(directory);
  if (key.missing && documents.empty()) return true; // a first start
  if (documents.empty()) {
    // Nothing it enciphered is left; the damaged file is kept all the same.
    wb::Result<std::filesystem::path> aside = wb::move_aside(file, CipherKeySetting::k_corrupt_suffix);
    if (!aside) {
      wb::log_error("cipher key: the key file cannot be read ({}) nor moved aside ({}); documents are neither read "
                    "nor written",
                    key.reason, aside.error().text());
      return false;
    }
    wb::log_error("cipher key: the key file cannot be read ({}); it is kept as '{}' and a new key is made", key.reason,
                  aside.value().string());
    return true;
  }
  wb::Result<std::filesystem::path> kept = LostKeyDocuments::KeepAside(directory, file, documents);
  if (!kept) {
    wb::log_error("cipher key: the key file {}, and the documents it may decipher ({}) could not be kept aside ({}); "
                  "documents are neither read nor written",
                  key.missing ? "is missing" : "cannot be read (" + key.reason + ")", documents.size(),
                  kept.error().text());
    return false;
  }
  std::string what =
      key.missing ? "is missing; the documents" : "cannot be read (" + key.reason + "); it and the documents";
  wb::log_error("cipher key: the key file {} it may decipher ({}) are kept in '{}', and the app starts afresh "
                "with a new key. To bring the children back, put the right key into '{}' (or restore the key file "
                "'{}'): the documents come back at the next start",
                what, documents.size(), kept.value().string(),
                (kept.value() / CipherKeySetting::k_key_file_name).string(), file.string());
  return true;
}

bool apply_from_data_directory(const std::filesystem::path& directory) {
  std::string source = "dir:" + directory.string();
  if (source == s_loaded.source) return use_loaded();
  std::filesystem::path file = directory / CipherKeySetting::k_key_file_name;
  wb::remove_leftover_temporaries(file);
  if (std::optional<std::string> back = LostKeyDocuments::BringBack(directory, file, read_key_text)) {
    Wiped key{std::move(*back)};
    return use(std::move(source), key.text);
  }
  KeyFileRead key = read_key_file(file);
  if (key.key_text) return use(std::move(source), std::move(*key.key_text));
  if (!keep_documents_of_lost_key(directory, file, key)) return false;
  std::optional<std::string> drawn = CipherKeySetting::DrawKeyText();
  if (!drawn) {
    wb::log_error("cipher key: the secure random source failed; documents are neither read nor written");
    return false;
  }
  Wiped fresh{std::move(*drawn)};
  wb::Result<void> made = wb::create_private_directory(directory);
  if (made) made = wb::write_private_file(file, fresh.text);
  if (!made) {
    // Without a stored key, documents written now could never be read again: write none.
    wb::log_error("cipher key: cannot store a new key ({}); documents are neither read nor written",
                  made.error().text());
    return false;
  }
  return use(std::move(source), fresh.text);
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
