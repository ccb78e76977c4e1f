/*
 * Encrypts and authenticates a byte string with OpenSSL's EVP interface, and reverses it. Seal
 * builds magic, nonce, cipher text and tag in one buffer, and Open cuts that layout apart by the
 * same constants, so the two must change together. Neither keeps state between calls, and both
 * report a failure as an empty optional without a reason.
 */
#include "storage/sealed_asset.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* bytes_of(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes_of(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

} // namespace

std::optional<std::string> SealedAsset::Seal(const Key& key, std::string_view name, std::string_view plain) {
  std::string out(k_magic);
  out.resize(k_magic.size() + k_nonce_bytes);
  if (RAND_bytes(bytes_of(out) + k_magic.size(), static_cast<int>(k_nonce_bytes)) != 1) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int written = 0;
  // The cipher is chosen first, then key and nonce are set. The nonce length is not set because
  // GCM's default is 12 bytes, which k_nonce_bytes must match. The update with a null output feeds
  // the name in as authenticated data: it adds nothing to the file, but Open must repeat it with
  // the same name.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), bytes_of(out) + k_magic.size()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &written, bytes_of(name), static_cast<int>(name.size())) != 1)
    return std::nullopt;
  // For 10 plain bytes, head is 4 + 12 = 16 and the buffer grows to 16 + 10 + 16 = 42. Growing may
  // move the buffer, so bytes_of(out) is taken afresh in each call.
  const size_t head = out.size();
  out.resize(head + plain.size() + k_tag_bytes);
  if (EVP_EncryptUpdate(ctx.get(), bytes_of(out) + head, &written, bytes_of(plain), static_cast<int>(plain.size())) !=
      1)
    return std::nullopt;
  int tail = 0;
  if (EVP_EncryptFinal_ex(ctx.get(), bytes_of(out) + head + written, &tail) != 1) return std::nullopt;
  const size_t body = head + static_cast<size_t>(written + tail);
  // GCM has the tag ready only after the final step.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(k_tag_bytes), bytes_of(out) + body) != 1)
    return std::nullopt;
  out.resize(body + k_tag_bytes);
  return out;
}

std::optional<std::string> SealedAsset::Open(const Key& key, std::string_view name, std::string_view sealed) {
  // The shortest sealed file, of an empty text, is 4 + 12 + 16 = 32 bytes. This check keeps the
  // cuts below within range.
  if (sealed.size() < k_magic.size() + k_nonce_bytes + k_tag_bytes || !sealed.starts_with(k_magic)) return std::nullopt;
  const unsigned char* nonce = bytes_of(sealed) + k_magic.size();
  std::string_view body = sealed.substr(k_magic.size() + k_nonce_bytes);
  body.remove_suffix(k_tag_bytes);
  std::string tag(sealed.substr(sealed.size() - k_tag_bytes));
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int written = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &written, bytes_of(name), static_cast<int>(name.size())) != 1)
    return std::nullopt;
  std::string plain(body.size(), '\0');
  if (EVP_DecryptUpdate(ctx.get(), bytes_of(plain), &written, bytes_of(body), static_cast<int>(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(k_tag_bytes), tag.data()) != 1)
    return std::nullopt;
  int tail = 0;
  // The tag is compared here, so the bytes already in plain must not be used before this succeeds.
  if (EVP_DecryptFinal_ex(ctx.get(), bytes_of(plain) + written, &tail) != 1) return std::nullopt;
  plain.resize(static_cast<size_t>(written + tail));
  return plain;
}
