/*
 * Packs the children's documents and the family's files into a zip archive in memory and seals it
 * with AES-256-GCM under a key derived from a passphrase; Open reverses this. The sealed file is a
 * clear header (magic, version, derivation parameters, salt, nonce), then the cipher text, then
 * the tag. Seal and Open must agree on the header's byte offsets, and pack and unpack on the
 * manifest, which names each entry to read. Both directions pass the parameters through
 * KdfParameters::Refusal before they derive a key.
 */
#include "storage/family_backup.h"

#include "engine/core/translation.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Eight characters with no closing zero, so sizeof k_magic is also the offset of the version byte.
constexpr char k_magic[8] = {'W', 'B', 'B', 'A', 'C', 'K', 'U', 'P'};
constexpr size_t k_salt_size = 16;
constexpr size_t k_nonce_size = 12;
constexpr size_t k_key_size = 32;
constexpr const char* k_manifest_name = "manifest.xml";
// Far more children than a family has, and documents far larger than a child's ever grows: a
// bound on what a reader unpacks.
constexpr size_t k_max_children = 256;
// Holds for one unpacked entry, be it the manifest, a child's document or a family file;
// read_entry applies it before it reserves memory.
constexpr zip_uint64_t k_max_entry_size = 16u * 1024 * 1024;
// The family's own files: many small pictures and sounds, but not without end.
constexpr size_t k_max_family_files = 4096;
constexpr size_t k_max_family_bytes = 256u * 1024 * 1024;

// scrypt needs 128 * r * N bytes (and 128 * r * p more): OpenSSL refuses any above maxmem.
constexpr std::uint64_t k_scrypt_max_memory = 256ull * 1024 * 1024;

// For refusals whose sentence goes through wb::tr; the plain wb::failure texts in this code are
// not translated.
wb::Error refused(const char* sentence) { return wb::failure(wb::tr(sentence)); }

// Most significant byte first, whatever the machine's own order: 17 is written as 00 00 00 11
// (hexadecimal), and get_u32 reads it back as 17.
void put_u32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::uint32_t get_u32(const unsigned char* in) {
  return (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) | (std::uint32_t{in[2]} << 8) | in[3];
}

// Wipes a key or passphrase copy when it goes.
struct SecretBytes {
  std::array<unsigned char, k_key_size> bytes{};
  ~SecretBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Fills key from the passphrase and the k_salt_size bytes at salt. The parameters must have passed
// Refusal: it bounds the shift, the memory and the iteration count that are used here without
// another check.
wb::Result<void> derive(const KdfParameters& parameters, const std::string& passphrase, const unsigned char* salt,
                        SecretBytes& key) {
  int done = 0;
  if (parameters.kind == KdfParameters::Kind::Scrypt) {
    // The header stores the exponent, not N itself: 17 means N = 131,072.
    const std::uint64_t n = std::uint64_t{1} << parameters.first;
    // The extra 1 MiB covers scrypt's smaller buffers, so parameters that need exactly 256 MiB by
    // Refusal's sum are still accepted by OpenSSL.
    done = EVP_PBE_scrypt(passphrase.data(), passphrase.size(), salt, k_salt_size, n, parameters.second,
                          parameters.third, k_scrypt_max_memory + 1024 * 1024, key.bytes.data(), key.bytes.size());
  } else {
    done = PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt, k_salt_size,
                             static_cast<int>(parameters.first), EVP_sha256(), static_cast<int>(key.bytes.size()),
                             key.bytes.data());
  }
  if (done != 1) return wb::failure("the key could not be derived from the passphrase");
  return {};
}

// The context may be null when allocation fails; both users test it first in their chain of calls,
// and freeing null does nothing.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// AES-256-GCM over text with the header as associated data; the tag follows the cipher text.
wb::Result<std::string> gcm_seal(const SecretBytes& key, const std::string& header, const std::string& text) {
  CipherContext c;
  // The nonce is the last part of the header, so the header must be complete, random bytes
  // included, before it comes here.
  const auto* nonce = reinterpret_cast<const unsigned char*>(header.data() + header.size() - k_nonce_size);
  std::string out(text.size() + FamilyBackup::k_tag_size, '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int len = 0;
  int total = 0;
  // The cipher is chosen first without key or nonce, because the nonce length has to be set before
  // the nonce is given. The update with a null output takes in the header as associated data: it
  // stays readable, but a changed byte in it makes gcm_open fail. total keeps the length of the
  // cipher text before the final call overwrites len. GCM does not pad, so the tag goes at exactly
  // text.size().
  const bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, k_nonce_size, nullptr) == 1 &&
                  EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.bytes.data(), nonce) == 1 &&
                  EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(header.data()),
                                    static_cast<int>(header.size())) == 1 &&
                  EVP_EncryptUpdate(c.ctx, o, &len, reinterpret_cast<const unsigned char*>(text.data()),
                                    static_cast<int>(text.size())) == 1 &&
                  (total = len, EVP_EncryptFinal_ex(c.ctx, o + total, &len) == 1) &&
                  EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, FamilyBackup::k_tag_size, o + text.size()) == 1;
  if (!ok) return wb::failure("the backup could not be enciphered");
  return out;
}

// Deciphers what follows the header and returns it only when the tag matches. A wrong passphrase
// and an altered file both end in nothing and cannot be told apart.
std::optional<std::string> gcm_open(const SecretBytes& key, const std::string& file) {
  CipherContext c;
  const auto* header = reinterpret_cast<const unsigned char*>(file.data());
  const auto* nonce = header + FamilyBackup::k_header_size - k_nonce_size;
  // Open has checked that the file holds at least a header and a tag; with a shorter one this
  // unsigned subtraction would wrap to a huge size.
  const size_t sealed = file.size() - FamilyBackup::k_header_size - FamilyBackup::k_tag_size;
  std::string out(sealed, '\0');
  std::array<unsigned char, FamilyBackup::k_tag_size> tag{};
  std::memcpy(tag.data(), file.data() + file.size() - tag.size(), tag.size());
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  int len = 0;
  // The calls mirror gcm_seal in the same order. The expected tag must be set before the final
  // call, since that is where it is compared.
  const bool ok =
      c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, k_nonce_size, nullptr) == 1 &&
      EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.bytes.data(), nonce) == 1 &&
      EVP_DecryptUpdate(c.ctx, nullptr, &len, header, FamilyBackup::k_header_size) == 1 &&
      EVP_DecryptUpdate(c.ctx, o, &len, header + FamilyBackup::k_header_size, static_cast<int>(sealed)) == 1 &&
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, tag.size(), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(c.ctx, o + len, &len) == 1;
  if (!ok) {
    // By now out may hold deciphered bytes that failed the tag check; they are wiped and not
    // handed on.
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  return out;
}

// Drops an archive on an early return without writing it. After a successful zip_close the pointer
// must be set to null, or the archive would be released twice.
struct ZipArchive {
  zip_t* archive = nullptr;
  ~ZipArchive() {
    if (archive) zip_discard(archive);
  }
};

std::string child_entry(size_t index) { return "children/" + std::to_string(index) + ".xml"; }

constexpr std::string_view k_family_folder = "family/";

// A path below "family/" that names a file there and nowhere else: plain parts, no "." or "..",
// no leading or doubled slash, no backslash.
bool is_family_path(std::string_view path) {
  if (path.empty() || path.size() > 200 || path.front() == '/' || path.back() == '/' ||
      path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // Without a further slash the end is the path's size, so start becomes size + 1 and the loop
  // stops. For "a/b" the parts are at 0 and 2, and start ends at 4.
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Builds the manifest first, then the archive with one entry for each name the manifest gives.
// Child entries are numbered by position, so a child's name never becomes a path; the real name
// stands only in the manifest.
wb::Result<std::string> pack(const BackupContents& contents) {
  pugi::xml_document manifest;
  pugi::xml_node root = manifest.append_child("backup");
  root.append_attribute("format").set_value(FamilyBackup::k_format_version);
  root.append_attribute("app").set_value(contents.appVersion.c_str());
  root.append_attribute("date").set_value(contents.date.c_str());
  for (size_t i = 0; i < contents.children.size(); ++i) {
    pugi::xml_node child = root.append_child("child");
    child.append_attribute("name").set_value(contents.children[i].name.c_str());
    child.append_attribute("file").set_value(child_entry(i).c_str());
  }
  for (const auto& [path, bytes] : contents.familyFiles) {
    if (!is_family_path(path)) return wb::failure("the backup archive could not be made: a family file is misnamed");
    root.append_child("family").append_attribute("file").set_value((std::string(k_family_folder) + path).c_str());
  }
  std::ostringstream manifestText;
  manifest.save(manifestText, "  ", pugi::format_default, pugi::encoding_utf8);
  // Owns every name and byte that goes into the archive. It must stay alive and unchanged until
  // zip_close, which is when libzip reads the buffers.
  std::vector<std::pair<std::string, std::string>> entries{{k_manifest_name, manifestText.str()}};
  for (size_t i = 0; i < contents.children.size(); ++i)
    entries.emplace_back(child_entry(i), contents.children[i].document);
  for (const auto& [path, bytes] : contents.familyFiles)
    entries.emplace_back(std::string(k_family_folder) + path, bytes);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!buffer) return wb::failure("the backup archive could not be made");
  // The archive gives up its reference to the buffer when it closes. This second reference,
  // released by keep, lets the finished bytes be read afterwards.
  zip_source_keep(buffer);
  std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> keep(buffer, zip_source_free);
  ZipArchive zip;
  zip.archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (!zip.archive) return wb::failure("the backup archive could not be made");
  for (const auto& [name, bytes] : entries) {
    // The last argument, 0, leaves the bytes in the ownership of entries: libzip neither copies
    // nor frees them.
    zip_source_t* source = zip_source_buffer(zip.archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(zip.archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it still has to
      // be freed here.
      zip_source_free(source);
      return wb::failure("the backup archive could not be made");
    }
  }
  // The archive bytes are produced here, so the buffer can be read only after this call.
  if (zip_close(zip.archive) != 0) return wb::failure("the backup archive could not be made");
  zip.archive = nullptr;
  std::string out;
  if (zip_source_open(buffer) != 0) return wb::failure("the backup archive could not be read back");
  char chunk[8192];
  for (zip_int64_t n; (n = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
    out.append(chunk, static_cast<size_t>(n));
  zip_source_close(buffer);
  return out;
}

// Reads one entry whole, or returns nothing if it is absent, too large, of unknown size, or not
// exactly as long as the archive says.
std::optional<std::string> read_entry(zip_t* archive, const char* name) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive, name, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || stat.size > k_max_entry_size)
    return std::nullopt;
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive, name, 0), zip_fclose);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<size_t>(stat.size), '\0');
  zip_int64_t got = 0;
  // zip_fread may return fewer bytes than asked for, so reading goes on until the stated size is
  // reached; an end or an error before that refuses the entry.
  while (got < static_cast<zip_int64_t>(bytes.size())) {
    const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - static_cast<size_t>(got));
    if (n <= 0) return std::nullopt;
    got += n;
  }
  char extra;
  // One more read must return 0. A further byte means the entry is longer than stated, and a
  // negative result is a read error. An empty entry skips the loop and is still tested here.
  if (zip_fread(file.get(), &extra, 1) != 0) return std::nullopt;
  return bytes;
}

// True only for well-formed XML with a root element, so an empty document does not pass.
bool parses(const std::string& text) {
  pugi::xml_document document;
  return document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8) &&
         document.document_element();
}

// Follows the manifest: entries it does not name are ignored, and one bad item refuses the whole
// archive, so the caller never gets part of a family. The archive reads from archiveBytes without
// copying it, so that text must outlive the call.
wb::Result<BackupContents> unpack(const std::string& archiveBytes) {
  const wb::Error damaged = refused(FamilyBackup::k_damaged_contents);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &error);
  ZipArchive zip;
  if (source) zip.archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (!zip.archive) {
    // A failed open leaves the source with the caller, while a successful one hands it to the
    // archive. Null is accepted here, for when the source itself could not be made.
    zip_source_free(source);
    return damaged;
  }
  std::optional<std::string> manifestText = read_entry(zip.archive, k_manifest_name);
  pugi::xml_document manifest;
  if (!manifestText || !manifest.load_buffer(manifestText->data(), manifestText->size())) return damaged;
  pugi::xml_node root = manifest.child("backup");
  if (!root || root.attribute("format").as_uint() != FamilyBackup::k_format_version) return damaged;
  BackupContents contents{root.attribute("app").value(), root.attribute("date").value(), {}};
  std::set<std::string> files;
  for (pugi::xml_node child : root.children("child")) {
    const std::string name = child.attribute("name").value();
    const std::string file = child.attribute("file").value();
    // The count is tested before the entry is read, so no 257th document is unpacked. The set
    // refuses a second child that names the same entry.
    if (name.empty() || contents.children.size() >= k_max_children || !files.insert(file).second) return damaged;
    std::optional<std::string> document = read_entry(zip.archive, file.c_str());
    if (!document || !parses(*document)) return damaged;
    contents.children.push_back({name, std::move(*document)});
  }
  size_t familyBytes = 0;
  for (pugi::xml_node family : root.children("family")) {
    // A view into the manifest's own text, valid while manifest lives; path below is a copy that
    // the result can keep.
    const std::string_view file = family.attribute("file").value();
    if (!file.starts_with(k_family_folder) || !is_family_path(file.substr(k_family_folder.size())) ||
        contents.familyFiles.size() >= k_max_family_files)
      return damaged;
    const std::string path(file.substr(k_family_folder.size()));
    std::optional<std::string> bytes = read_entry(zip.archive, std::string(file).c_str());
    // The sum is taken after each file is read, and one file is at most 16 MiB, so memory can pass
    // the 256 MiB total by no more than one entry.
    if (!bytes || (familyBytes += bytes->size()) > k_max_family_bytes) return damaged;
    if (!contents.familyFiles.emplace(path, std::move(*bytes)).second) return damaged;
  }
  return contents;
}

} // namespace

// N = 2^17 with r = 8 takes 128 * 8 * 131,072 bytes = 128 MiB for each derivation.
KdfParameters KdfParameters::Shipped() { return {Kind::Scrypt, 17, 8, 1}; }

// 1 MiB instead of 128; the exponent 10 is the lowest that Refusal lets through.
KdfParameters KdfParameters::CheapForTestsOnly() { return {Kind::Scrypt, 10, 8, 1}; }

// Says why the parameters may not be used, or nothing when they may. Open depends on it because
// the values come from the file and are used before the tag can vouch for them.
std::optional<std::string> KdfParameters::Refusal() const {
  switch (kind) {
  case Kind::Scrypt: {
    if (first < 10 || first > 20 || second < 1 || second > 32 || third < 1 || third > 4)
      return "scrypt parameters out of range";
    // Worked out in 64 bits, since the largest values allowed above give 128 * 32 * 2^20 = 4 GiB,
    // one more than 32 bits can hold. Exponent 18 with r = 8 comes to exactly 256 MiB and passes;
    // 19 is refused.
    const std::uint64_t memory = 128ull * second * (std::uint64_t{1} << first);
    if (memory > k_scrypt_max_memory) return "scrypt would need more than 256 MiB";
    return std::nullopt;
  }
  case Kind::Pbkdf2Sha256:
    // PBKDF2 has a single number, so the other two fields must be zero. The upper bound also keeps
    // the count within the int that derive passes on.
    if (first < 1000 || first > 10'000'000 || second != 0 || third != 0) return "PBKDF2 iterations out of range";
    return std::nullopt;
  }
  return "unknown key derivation";
}

wb::Result<std::string> FamilyBackup::Seal(const BackupContents& contents, const std::string& passphrase,
                                           const KdfParameters& parameters) {
  if (std::optional<std::string> why = parameters.Refusal()) return wb::failure("backup not made: " + *why);
  WB_TRY_ASSIGN(std::string archive, pack(contents));
  // The order of these appends is the file format: version at byte 8, kind at 9, the three numbers
  // at 10, 14 and 18, salt at 22, nonce at 38, 50 bytes in all. Open reads by these offsets.
  std::string header(k_magic, sizeof k_magic);
  header.push_back(static_cast<char>(k_format_version));
  header.push_back(static_cast<char>(parameters.kind));
  put_u32(header, parameters.first);
  put_u32(header, parameters.second);
  put_u32(header, parameters.third);
  // Drawn anew for every backup, so sealing the same contents with the same passphrase gives
  // another key and another file. GCM must not meet the same nonce twice under one key.
  std::array<unsigned char, k_salt_size + k_nonce_size> fresh{};
  if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1)
    return wb::failure("backup not made: no random numbers");
  header.append(reinterpret_cast<const char*>(fresh.data()), fresh.size());
  SecretBytes key;
  WB_TRY(derive(parameters, passphrase, fresh.data(), key));
  WB_TRY_ASSIGN(std::string sealed, gcm_seal(key, header, archive));
  OPENSSL_cleanse(archive.data(), archive.size());
  return header + sealed;
}

wb::Result<BackupContents> FamilyBackup::Open(const std::string& file, const std::string& passphrase) {
  if (file.size() < sizeof k_magic || std::memcmp(file.data(), k_magic, sizeof k_magic) != 0)
    return refused(k_not_a_backup);
  // The version is tested before the length, since another version may have a header of another
  // size. A file of nothing but the magic falls through to the length test.
  if (file.size() > sizeof k_magic && static_cast<unsigned char>(file[sizeof k_magic]) != k_format_version)
    return refused(k_unknown_version);
  if (file.size() < k_header_size + k_tag_size) return refused(k_wrong_passphrase_or_damaged);
  const auto* header = reinterpret_cast<const unsigned char*>(file.data());
  const std::uint8_t kind = header[9];
  // Only the two known kinds are cast to the enum; another byte is refused before a key is
  // derived.
  if (kind != static_cast<std::uint8_t>(KdfParameters::Kind::Scrypt) &&
      kind != static_cast<std::uint8_t>(KdfParameters::Kind::Pbkdf2Sha256))
    return refused(k_bad_parameters);
  const KdfParameters parameters{static_cast<KdfParameters::Kind>(kind), get_u32(header + 10), get_u32(header + 14),
                                 get_u32(header + 18)};
  if (parameters.Refusal()) return refused(k_bad_parameters);
  SecretBytes key;
  WB_TRY(derive(parameters, passphrase, header + 22, key));
  std::optional<std::string> archive = gcm_open(key, file);
  if (!archive) return refused(k_wrong_passphrase_or_damaged);
  wb::Result<BackupContents> contents = unpack(*archive);
  OPENSSL_cleanse(archive->data(), archive->size());
  return contents;
}

wb::Result<std::string> FamilyBackup::GeneratePassphrase() {
  // The mask below yields indexes from 0 to 2,047, so a shorter list would be read past its end.
  // Bytes AB CD, for example, give 0xABCD & 0x7ff = 973.
  const std::vector<std::string>& words = PassphraseWords();
  std::string phrase;
  for (size_t i = 0; i < k_generated_words; ++i) {
    std::array<unsigned char, 2> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return wb::failure("no random numbers");
    // 2,048 words: eleven bits of the sixteen drawn, so every word is equally likely.
    const size_t index = ((size_t{bytes[0]} << 8) | bytes[1]) & 0x7ff;
    if (!phrase.empty()) phrase += ' ';
    phrase += words[index];
  }
  return phrase;
}

// Returns the sentence to show, or nothing when the passphrase will do. Length is the one thing
// tested, in characters and not bytes: "é" is two bytes in UTF-8 but counts once.
std::optional<std::string> FamilyBackup::RefusePassphrase(const std::string& passphrase) {
  // Code points: every byte that does not continue a UTF-8 sequence starts a character.
  const size_t characters = static_cast<size_t>(std::count_if(
      passphrase.begin(), passphrase.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
  if (characters < k_min_passphrase_length)
    return wb::tr_format("Choose a passphrase of at least {} characters, or take the one offered.",
                         k_min_passphrase_length);
  return std::nullopt;
}

namespace {
// A table of literals: made into strings once, at the first call. As 2,048 strings in one
// initialiser list it took a sanitizing compiler many minutes and gigabytes to build.
constexpr const char* k_passphrase_words[] = {
#include "passphrase_words.inc"
};
} // namespace

// The reference stays valid until the program ends, so callers need no copy.
const std::vector<std::string>& FamilyBackup::PassphraseWords() {
  static const std::vector<std::string> words(std::begin(k_passphrase_words), std::end(k_passphrase_words));
  return words;
}
