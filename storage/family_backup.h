#pragma once

#include "engine/core/result.h"
#include "engine/core/translation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The family's backup file: every child's document, deciphered, with a manifest, in one file
// sealed with a passphrase, so that a family's profiles move to another device (or between the
// desktop and the web build) whatever that device's document key is. The device's key is never in
// the file, and neither is any document as it is stored.
//
// The file is a header followed by the sealed archive and its tag:
//
//   "WBBACKUP"  8 bytes of magic
//   version     1 byte, k_format_version
//   kdf         1 byte, KdfParameters::Kind
//   params      3 x 4 bytes, big-endian: scrypt log2(N), r, p; or PBKDF2's iterations, 0, 0
//   salt        16 bytes
//   nonce       12 bytes
//   sealed      the archive, enciphered with AES-256-GCM under the key the KDF derives from the
//               passphrase; the whole header (all 50 bytes above) is the associated data
//   tag         16 bytes
//
// The archive is a zip holding "manifest.xml" (format and app version, date, the children's names
// and where each one's document is) and "children/<n>.xml", one deciphered document per child.
// Per-child values (the children's own settings) live in each child's document. What the family
// owns beside its children (its own words, with their pictures and sounds) is kept under
// "family/", each file named in the manifest by a <family file> element, which a reader that
// knows none passes over.
struct KdfParameters {
  enum class Kind : std::uint8_t { Scrypt = 1, Pbkdf2Sha256 = 2 };
  Kind kind = Kind::Scrypt;
  // scrypt: log2(N), r, p. PBKDF2-HMAC-SHA256: iterations, 0, 0.
  std::uint32_t first = 17;
  std::uint32_t second = 8;
  std::uint32_t third = 1;

  // What the app writes: scrypt with N = 2^17, r = 8, p = 1.
  static KdfParameters Shipped();
  // Cheap parameters (scrypt N = 2^10), for tests only: a file sealed with them opens like any
  // other, but takes no time to guess. The app never writes them.
  static KdfParameters CheapForTestsOnly();
  // Why a reader does not even try these parameters (out of the limits it accepts), or nothing.
  std::optional<std::string> Refusal() const;
};

struct BackupChild {
  std::string name;
  // The child's document as XML text, deciphered.
  std::string document;
};

struct BackupContents {
  std::string appVersion;
  // When the backup was made, as the app's date-and-time text.
  std::string date;
  std::vector<BackupChild> children;
  // The family's own files by their path below "family/" ("words/list.xml"), with their bytes.
  std::map<std::string, std::string> familyFiles = {};
};

class FamilyBackup {
public:
  static constexpr std::uint8_t k_format_version = 1;
  static constexpr size_t k_header_size = 50;
  static constexpr size_t k_tag_size = 16;
  // A passphrase of the parent's own needs at least this many characters (code points).
  static constexpr size_t k_min_passphrase_length = 12;
  static constexpr size_t k_generated_words = 5;

  // The backup file of the contents, sealed with the passphrase.
  static wb::Result<std::string> Seal(const BackupContents& contents, const std::string& passphrase,
                                      const KdfParameters& parameters = KdfParameters::Shipped());
  // The contents of a backup file, checked whole: header, parameters (before any key is derived),
  // tag, archive, manifest, and every document parses as XML. A failure says what is wrong in a
  // sentence for a parent.
  static wb::Result<BackupContents> Open(const std::string& file, const std::string& passphrase);

  // A new passphrase of five words from PassphraseWords, each drawn from the system's secure
  // random source, separated by spaces; a failure when that source fails.
  static wb::Result<std::string> GeneratePassphrase();
  // Why the parent's own passphrase is refused (shorter than k_min_passphrase_length characters),
  // or nothing.
  static std::optional<std::string> RefusePassphrase(const std::string& passphrase);
  // The 2,048 distinct words generated passphrases are made of: plain lower-case words of four to
  // six letters.
  static const std::vector<std::string>& PassphraseWords();

  static constexpr const char* k_not_a_backup = wb::tr_noop("This is not a Wordbloom backup file.");
  static constexpr const char* k_unknown_version =
      wb::tr_noop("This backup was made by a newer version of Wordbloom. Update the app, then try again.");
  static constexpr const char* k_bad_parameters =
      wb::tr_noop("This backup file is damaged: its settings are not ones Wordbloom writes.");
  static constexpr const char* k_wrong_passphrase_or_damaged =
      wb::tr_noop("The passphrase is wrong, or the file was changed or cut short. Check the passphrase and try again.");
  static constexpr const char* k_damaged_contents =
      wb::tr_noop("This backup file is damaged: its contents cannot be read.");
};
