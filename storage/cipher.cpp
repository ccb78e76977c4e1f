/*
 * Turns text into AES-256 cipher text written as Base64, and back. Encrypt runs the cipher first
 * and then encodes its bytes; Decrypt decodes first, and only input that decodes reaches the
 * cipher, where a failed final step becomes DecryptError. Both directions go through run_cipher
 * and share the 32 key bytes that the constructor checks and copies. DeriveKey feeds those same
 * bytes to HKDF and leaves the object unchanged.
 */
#include "storage/cipher.h"

#include "engine/core/log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* bytes_of(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Runs one whole text through the cipher in either direction. The final step adds the padding when
// enciphering, and checks and strips it when deciphering, so an empty cipher text, or one that is
// no multiple of 16 bytes, fails there and raises DecryptError.
std::string run_cipher(const std::array<unsigned char, 32>& key, const std::string& input, bool encrypt) {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("DataEncryptor: cipher set-up failed");
  // Padding adds 1 to 16 bytes, so 16 spare bytes hold the longest result: 5 bytes become 16, and
  // 32 become 48.
  std::string out(input.size() + 16, '\0');
  int written = 0, tail = 0;
  auto* out_bytes = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), out_bytes, &written, bytes_of(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out_bytes + written, &tail) != 1) {
    if (encrypt) throw std::runtime_error("DataEncryptor: encryption failed");
    throw Cipher::DecryptError("cipher text does not decrypt with this key (wrong key or cut short)");
  }
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

std::string base64_encode(const std::string& bytes) {
  // Four characters for each started group of three bytes: 16 bytes give 4 * 6 = 24.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes_of(bytes), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Character classes of the Base64 reader, looked up rather than asked of the locale for each
// character: a child's document is tens of kilobytes of them.
enum CharClass : unsigned char { k_other, k_alphabet, k_space };
constexpr std::array<unsigned char, 256> make_char_classes() {
  std::array<unsigned char, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = k_alphabet;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = k_alphabet;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<size_t>(c)] = k_alphabet;
  t['+'] = t['/'] = k_alphabet;
  t[' '] = t['\t'] = t['\n'] = t['\r'] = t['\v'] = t['\f'] = k_space;
  return t;
}
constexpr std::array<unsigned char, 256> k_char_classes = make_char_classes();
// The cast keeps bytes above 0x7f from becoming negative indexes where char is signed.
unsigned char class_of(char c) { return k_char_classes[static_cast<unsigned char>(c)]; }

// Standard Base64 with "=" padding; white space between characters is ignored, as readers of
// such files commonly allow. Anything else is a format error.
std::optional<std::string> base64_decode(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (class_of(c) != k_space) clean.push_back(c);
  if (clean.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    if (c == '=') {
      ++padding;
      // Padding may stand only in the last two places: index 6 or 7 of 8 characters. The
      // subtraction cannot wrap, since a text that gets here has at least 4 characters.
      if (padding > 2 || i < clean.size() - 2) return std::nullopt;
    } else if (padding > 0 || class_of(c) != k_alphabet) {
      return std::nullopt;
    }
  }
  std::string out(3 * clean.size() / 4, '\0');
  int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes_of(clean), static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives n = 3, and taking off 2 leaves the
  // single byte "A".
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

} // namespace

bool Cipher::IsValidKeyText(const std::string& keyText) {
  return keyText.size() == 32 &&
         std::all_of(keyText.begin(), keyText.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Cipher::Cipher(const std::string& keyText) {
  if (!IsValidKeyText(keyText)) throw std::invalid_argument("cipher key must be 32 ASCII decimal digits");
  std::copy(keyText.begin(), keyText.end(), m_key.begin());
}

// Each copy holds its own key bytes and wipes them here; OPENSSL_cleanse is not optimised away as
// a plain memset could be.
Cipher::~Cipher() { OPENSSL_cleanse(m_key.data(), m_key.size()); }

Cipher::Cipher(const Cipher& other) : m_key(other.m_key) {}

Cipher& Cipher::operator=(const Cipher& other) {
  m_key = other.m_key;
  return *this;
}

std::string Cipher::Encrypt(const std::string& toEncrypt) const {
  return base64_encode(run_cipher(m_key, toEncrypt, true));
}

std::string Cipher::Decrypt(const std::string& toDecrypt) const {
  std::optional<std::string> cipher = base64_decode(toDecrypt);
  if (!cipher) {
    wb::log_warning("DataEncryptor.Decrypt: format error: the input is not valid Base64 ({} characters); "
                    "going on with the text as it is",
                    toDecrypt.size());
    return toDecrypt;
  }
  return run_cipher(m_key, *cipher, false);
}

std::optional<std::array<unsigned char, 32>> Cipher::DeriveKey(std::string_view purpose) const {
  struct ContextDeleter {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
  };
  std::unique_ptr<EVP_PKEY_CTX, ContextDeleter> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
  static constexpr unsigned char k_salt[] = "wordbloom derived keys";
  std::array<unsigned char, 32> key{};
  size_t length = key.size();
  // The salt goes in without its closing zero byte, and changing its text would change every
  // derived key. length goes in as the room available and comes back as the bytes written, hence
  // the last test.
  if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), k_salt, sizeof k_salt - 1) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), m_key.data(), static_cast<int>(m_key.size())) != 1 ||
      EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(purpose.data()),
                                  static_cast<int>(purpose.size())) != 1 ||
      EVP_PKEY_derive(ctx.get(), key.data(), &length) != 1 || length != key.size())
    return std::nullopt;
  return key;
}
