// Reads a family backup file. The first input byte says what the rest is:
//   even  the file as it arrives, opened with the passphrase "fuzz";
//   odd   the archive inside a file, sealed here under "fuzz" (PBKDF2 with 1,000 rounds, a salt
//         and nonce of zeros), so that the fuzzer gets past the tag to the archive and manifest.
// A file that opens must seal again to one that opens to the same children.

#include "storage/family_backup.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string k_passphrase = "fuzz";
const KdfParameters k_parameters{KdfParameters::Kind::Pbkdf2Sha256, 1000, 0, 0};

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "backup fuzzer: %s\n", why);
  std::abort();
}

std::string header() {
  std::string h = "WBBACKUP";
  h += static_cast<char>(FamilyBackup::k_format_version);
  h += static_cast<char>(KdfParameters::Kind::Pbkdf2Sha256);
  h += std::string("\0\0\x03\xe8", 4) + std::string(8, '\0');
  h += std::string(16 + 12, '\0');
  return h;
}

// The archive sealed as FamilyBackup seals one, with OpenSSL's own AES-256-GCM.
std::string sealed(const std::string& archive) {
  static const std::array<unsigned char, 32> key = [] {
    std::array<unsigned char, 32> k{};
    const std::array<unsigned char, 16> salt{};
    if (PKCS5_PBKDF2_HMAC(k_passphrase.data(), static_cast<int>(k_passphrase.size()), salt.data(), salt.size(), 1000,
                          EVP_sha256(), static_cast<int>(k.size()), k.data()) != 1)
      fail("no key");
    return k;
  }();
  const std::string h = header();
  const std::array<unsigned char, 12> nonce{};
  std::string out(archive.size() + 16, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0;
  const bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) == 1 &&
                  EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(h.data()),
                                    static_cast<int>(h.size())) == 1 &&
                  EVP_EncryptUpdate(ctx, o, &len, reinterpret_cast<const unsigned char*>(archive.data()),
                                    static_cast<int>(archive.size())) == 1 &&
                  EVP_EncryptFinal_ex(ctx, o + len, &len) == 1 &&
                  EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, o + archive.size()) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) fail("the archive could not be sealed");
  return h + out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string file = data[0] % 2 == 1 ? sealed(rest) : rest;
  wb::Result<BackupContents> opened = FamilyBackup::Open(file, k_passphrase);
  if (!opened) {
    if (opened.error().message.empty()) fail("a file was refused without a sentence");
    return 0;
  }
  wb::Result<std::string> again = FamilyBackup::Seal(opened.value(), k_passphrase, k_parameters);
  if (!again) fail("a backup that was read does not seal again");
  wb::Result<BackupContents> reopened = FamilyBackup::Open(again.value(), k_passphrase);
  if (!reopened || reopened.value().children.size() != opened.value().children.size())
    fail("a backup that was read does not seal again to the same children");
  for (size_t i = 0; i < opened.value().children.size(); ++i)
    if (reopened.value().children[i].name != opened.value().children[i].name ||
        reopened.value().children[i].document != opened.value().children[i].document)
      fail("a child's name or document changed on the way");
  return 0;
}
