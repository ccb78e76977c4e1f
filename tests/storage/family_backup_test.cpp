// The family backup file: what it holds comes back byte for byte, and every way a file can be
// wrong (passphrase, a changed or missing byte, a version or key derivation it does not know) is
// refused with its sentence, before any key is derived where the header alone tells.
#include "storage/family_backup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace {

// Cheap key derivations for the tests' many opens; the app never writes them.
const KdfParameters k_cheap = KdfParameters::CheapForTestsOnly();
// For PBKDF2 the first number is the count of rounds and the other two stay zero. 1000 is cheap
// yet within what Seal and Open accept; the tests below show 1 and 10 rounds refused.
const KdfParameters k_cheapest{KdfParameters::Kind::Pbkdf2Sha256, 1000, 0, 0};
// Used by sealed() and as the default of refusal(), so a test that changes only the file still
// opens it with the right passphrase.
const std::string k_passphrase = "plum orbit taper swan glade";

// Built anew on each call, so a test can change its copy freely. The children differ on purpose: a
// document with a declaration and line ends, a name and an attribute outside ASCII, and a document
// of more than 5000 bytes.
BackupContents family() {
  return {"0.1.0",
          "2026-12-31 09:30:00",
          {{"Mia", "<?xml version=\"1.0\"?>\n<Child><Values isMusicEnabled=\"0\" /><Stickers><S n=\"cat\" />"
                   "</Stickers></Child>\n"},
           {"Zoë Anne-Marie", "<Child a=\"\xc3\xa9\" />"},
           {"Leo", std::string("<Child>") + std::string(5000, 'x') + "</Child>"}}};
}

// The ASSERT on the sizes keeps the loop from indexing past the shorter list, but it leaves only
// this helper and the calling test goes on. familyFiles is not compared here; the test of those
// files does that itself.
void expect_same(const BackupContents& a, const BackupContents& b) {
  EXPECT_EQ(a.appVersion, b.appVersion);
  EXPECT_EQ(a.date, b.date);
  ASSERT_EQ(a.children.size(), b.children.size());
  for (size_t i = 0; i < a.children.size(); ++i) {
    EXPECT_EQ(a.children[i].name, b.children[i].name);
    EXPECT_EQ(a.children[i].document, b.children[i].document) << a.children[i].name;
  }
}

// ASSERT cannot be used in a function that returns a value, so a failed Seal is recorded with
// EXPECT and an empty string is returned, which a later Open then refuses.
std::string sealed(const BackupContents& contents, const KdfParameters& parameters) {
  wb::Result<std::string> file = FamilyBackup::Seal(contents, k_passphrase, parameters);
  EXPECT_TRUE(file) << (file ? "" : file.error().text());
  return file ? file.value() : std::string();
}

// Folds the outcome into one string, "opened" or the error's sentence, so that a test can compare
// either with a single EXPECT.
std::string refusal(const std::string& file, const std::string& passphrase = k_passphrase) {
  wb::Result<BackupContents> opened = FamilyBackup::Open(file, passphrase);
  return opened ? std::string("opened") : opened.error().message;
}

// Writes the highest byte first, as the header stores its numbers: 40 becomes 00 00 00 28 in hex.
// The file must already hold four bytes from `at` on, since nothing is appended.
void put_u32(std::string& file, size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

TEST(FamilyBackup, ChildrenComeBackByteForByte) {
  // Both kinds of key derivation take the same round trip, since the header tells Open which one
  // to run.
  for (const KdfParameters& parameters : {k_cheap, k_cheapest}) {
    const std::string file = sealed(family(), parameters);
    wb::Result<BackupContents> opened = FamilyBackup::Open(file, k_passphrase);
    ASSERT_TRUE(opened) << opened.error().text();
    expect_same(family(), opened.value());
    // Nothing of the documents is readable in the file.
    EXPECT_EQ(file.find("Stickers"), std::string::npos);
    // The children's names have to be enciphered as well as their documents.
    EXPECT_EQ(file.find("Mia"), std::string::npos);
  }
  // A family without children is a backup too.
  wb::Result<BackupContents> empty = FamilyBackup::Open(sealed({"0.1.0", "now", {}}, k_cheapest), k_passphrase);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty.value().children.empty());
}

// The family's own files come back byte for byte; a path that would leave "family/" is never
// written.
TEST(FamilyBackup, FamilyFilesComeBackAndStayInTheirFolder) {
  BackupContents contents = family();
  // The length 6 is given because the bytes contain a zero, at which a plain C string would end.
  // The photo thus also checks that binary contents are not cut at a zero byte.
  contents.familyFiles = {{"words/list.xml", "<Words/>"}, {"words/photos/cat.png", std::string("\x89PNG\0\x01", 6)}};
  wb::Result<BackupContents> opened = FamilyBackup::Open(sealed(contents, k_cheapest), k_passphrase);
  ASSERT_TRUE(opened) << opened.error().text();
  EXPECT_EQ(opened.value().familyFiles, contents.familyFiles);
  // Climbing out at the start, climbing out in the middle, an absolute path, an empty part, a
  // trailing slash, a backslash and no name at all.
  for (const char* path : {"../UserData.xml", "words/../../x", "/etc/passwd", "words//x", "words/", "a\\b", ""}) {
    // Starts from a good family each time, so the path is the only thing that Seal can object to.
    BackupContents misnamed = family();
    misnamed.familyFiles = {{path, "x"}};
    EXPECT_FALSE(FamilyBackup::Seal(misnamed, k_passphrase, k_cheapest)) << path;
  }
}

// Pins the shipped values: changing them has to be a deliberate step that also changes this test.
// The first number is the exponent of N, so 17 means N = 2^17 = 131072, and with r = 8 scrypt
// needs 128 * N * r bytes, which is 128 MiB for each derivation.
TEST(FamilyBackup, ShippedParametersAreScryptAndOpen) {
  const KdfParameters shipped = KdfParameters::Shipped();
  EXPECT_EQ(shipped.kind, KdfParameters::Kind::Scrypt);
  EXPECT_EQ(shipped.first, 17u);
  EXPECT_EQ(shipped.second, 8u);
  EXPECT_EQ(shipped.third, 1u);
  const std::string file = sealed(family(), shipped);
  // Byte 9 names the key derivation: 1 is scrypt, and the cases below use 2 for PBKDF2.
  EXPECT_EQ(file[9], 1);
  // The three numbers follow as four bytes each, highest first: 0x11 is 17, then 8, then 1. The
  // explicit length 12 keeps the zero bytes in the expected string.
  EXPECT_EQ(file.substr(10, 12), std::string("\0\0\0\x11\0\0\0\x08\0\0\0\x01", 12));
  wb::Result<BackupContents> opened = FamilyBackup::Open(file, k_passphrase);
  ASSERT_TRUE(opened) << opened.error().text();
  expect_same(family(), opened.value());
}

// The offsets follow the header: the magic from byte 0, the format at 8, the derivation at 9, its
// three numbers at 10, 14 and 18, then the salt from 22 and the nonce. The scrypt cases change
// only the numbers and leave byte 9 alone, so they count on k_cheap being scrypt. Damage past the
// parameters gets the same sentence as a wrong passphrase.
TEST(FamilyBackup, EachWrongFileIsRefusedWithItsSentence) {
  const std::string good = sealed(family(), k_cheap);
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    const char* sentence;
  };
  const std::vector<Case> cases = {
      {"empty", [](std::string& f) { f.clear(); }, FamilyBackup::k_not_a_backup},
      {"other magic", [](std::string& f) { f[0] = 'X'; }, FamilyBackup::k_not_a_backup},
      {"a newer format", [](std::string& f) { f[8] = 2; }, FamilyBackup::k_unknown_version},
      {"format 0", [](std::string& f) { f[8] = 0; }, FamilyBackup::k_unknown_version},
      {"unknown derivation", [](std::string& f) { f[9] = 7; }, FamilyBackup::k_bad_parameters},
      // Each of these would take hours or gigabytes if it were tried.
      {"scrypt N = 2^40", [](std::string& f) { put_u32(f, 10, 40); }, FamilyBackup::k_bad_parameters},
      {"scrypt N = 2^20, r = 32", [](std::string& f) { put_u32(f, 10, 20), put_u32(f, 14, 32); },
       FamilyBackup::k_bad_parameters},
      {"scrypt r = 0", [](std::string& f) { put_u32(f, 14, 0); }, FamilyBackup::k_bad_parameters},
      {"scrypt p = 2^32 - 1", [](std::string& f) { put_u32(f, 18, 0xffffffff); }, FamilyBackup::k_bad_parameters},
      {"PBKDF2 2^32 - 1 rounds",
       [](std::string& f) { f[9] = 2, put_u32(f, 10, 0xffffffff), put_u32(f, 14, 0), put_u32(f, 18, 0); },
       FamilyBackup::k_bad_parameters},
      {"PBKDF2 10 rounds", [](std::string& f) { f[9] = 2, put_u32(f, 10, 10), put_u32(f, 14, 0), put_u32(f, 18, 0); },
       FamilyBackup::k_bad_parameters},
      {"header only", [](std::string& f) { f.resize(FamilyBackup::k_header_size); },
       FamilyBackup::k_wrong_passphrase_or_damaged},
      {"a byte more", [](std::string& f) { f.push_back('\0'); }, FamilyBackup::k_wrong_passphrase_or_damaged},
      {"another salt", [](std::string& f) { f[22] ^= 1; }, FamilyBackup::k_wrong_passphrase_or_damaged},
      {"another nonce", [](std::string& f) { f[40] ^= 1; }, FamilyBackup::k_wrong_passphrase_or_damaged},
      {"another tag", [](std::string& f) { f.back() ^= 1; }, FamilyBackup::k_wrong_passphrase_or_damaged},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so no change carries over into the next case.
    std::string file = good;
    c.change(file);
    EXPECT_EQ(refusal(file), c.sentence) << c.what;
  }
  // One letter more than the right passphrase. The empty one gets the same sentence, so Open does
  // not apply the length rule that RefusePassphrase has for new passphrases.
  EXPECT_EQ(refusal(good, "plum orbit taper swan glades"), FamilyBackup::k_wrong_passphrase_or_damaged);
  EXPECT_EQ(refusal(good, ""), FamilyBackup::k_wrong_passphrase_or_damaged);
  // The unchanged file still opens, which shows that the refusals above come from the changes and
  // not from a bad starting file.
  EXPECT_EQ(refusal(good), "opened");
}

// The contents are tiny and the derivation is the cheapest because every byte costs two attempts
// to open and every length one more. Which sentence is given does not matter here, as it depends
// on where the change falls.
TEST(FamilyBackup, AChangedByteAnywhereOrACutAnywhereIsRefused) {
  const std::string good = sealed({"0.1.0", "d", {{"Mia", "<C/>"}}}, k_cheapest);
  ASSERT_EQ(refusal(good), "opened");
  size_t changes = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    // The lowest and the highest bit of the byte. In the round count the high bit matters most: at
    // byte 10 it turns 1000 rounds into 2147484648, which would take very long if it were tried.
    for (unsigned char flip : {0x01, 0x80}) {
      std::string file = good;
      file[at] = static_cast<char>(file[at] ^ flip);
      // int(flip) prints the mask as a number; an unsigned char would be printed as a character.
      EXPECT_NE(refusal(file), "opened") << "byte " << at << " ^ " << int(flip);
      ++changes;
    }
  }
  // Runs from the empty file to one byte short of the whole; the full length is left out because
  // it opens.
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_NE(refusal(good.substr(0, length)), "opened") << "cut at " << length;
  std::cout << "[ " << changes << " changed bytes and " << good.size() << " cuts of a " << good.size()
            << "-byte backup refused ]\n";
}

TEST(FamilyBackup, AnAuthenticArchiveThatIsNotWholeIsRefused) {
  // Sealed with the right passphrase, but a document is no XML: the file is refused whole.
  BackupContents broken = family();
  // Only the second of three children is broken. sealed() would record a failure if Seal refused
  // it, so this also shows that the documents are checked when a backup is opened and not when it
  // is made.
  broken.children[1].document = "<Child><unclosed></Child>";
  EXPECT_EQ(refusal(sealed(broken, k_cheapest)), FamilyBackup::k_damaged_contents);
  // An empty document counts as damaged too and is not taken for a child without progress.
  broken.children[1].document = "";
  EXPECT_EQ(refusal(sealed(broken, k_cheapest)), FamilyBackup::k_damaged_contents);
}

TEST(FamilyBackup, SealRefusesParametersNoReaderWouldTry) {
  // N = 2^30 with r = 8 would need 1 TiB of memory. Refusing it here keeps a parent from making a
  // backup that Open would then turn away.
  EXPECT_FALSE(FamilyBackup::Seal(family(), k_passphrase, {KdfParameters::Kind::Scrypt, 30, 8, 1}));
  EXPECT_FALSE(FamilyBackup::Seal(family(), k_passphrase, {KdfParameters::Kind::Pbkdf2Sha256, 1, 0, 0}));
}

// Made by Python's cryptography package and zipfile, as the format's description says.
TEST(FamilyBackup, OpensTheGoldenBackupOfAnIndependentImplementation) {
  // The process id keeps test runs that share the temporary directory out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wb-golden-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const char* kdf : {"scrypt", "pbkdf2"}) {
    const std::filesystem::path out = dir / (std::string(kdf) + ".wbbackup");
    const std::string command = std::string(WORDBLOOM_SYSTEM_PYTHON) + " " + WORDBLOOM_SOURCE_DIR +
                                "/tests/storage/golden_backup.py " + out.string() + " 'golden pass phrase' " + kdf;
    // A status other than 0 means that the script failed, so the test stops here and does not go
    // on to report a missing file as a bad backup.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    wb::Result<BackupContents> opened = FamilyBackup::Open(file, "golden pass phrase");
    ASSERT_TRUE(opened) << kdf << ": " << opened.error().text();
    EXPECT_EQ(opened.value().appVersion, "golden");
    ASSERT_EQ(opened.value().children.size(), 2u);
    EXPECT_EQ(opened.value().children[0].name, "Mia");
    EXPECT_EQ(opened.value().children[0].document, "<?xml version=\"1.0\"?>\n<Child><Values isMusicEnabled=\"0\" "
                                                   "/><Stickers><S n=\"cat\" /></Stickers></Child>\n");
    EXPECT_EQ(opened.value().children[1].name, "Leo");
    // Only the case of the last letter differs, so passphrases are compared as typed.
    EXPECT_EQ(refusal(file, "golden pass phrasE"), FamilyBackup::k_wrong_passphrase_or_damaged);
  }
  std::filesystem::remove_all(dir);
}

TEST(FamilyBackup, GeneratedPassphrasesAreFiveWordsOfTheList) {
  const std::vector<std::string>& words = FamilyBackup::PassphraseWords();
  // 2048 is 2^11, so each word drawn evenly gives 11 bits and five words give 55.
  ASSERT_EQ(words.size(), 2048u);
  // A set drops duplicates, so the equal size proves that the words all differ; a repeated word
  // would lower the bits per word.
  EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 2048u);
  for (const std::string& word : words) {
    EXPECT_GE(word.size(), 4u) << word;
    EXPECT_LE(word.size(), 6u) << word;
    EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << word;
  }
  const std::set<std::string> list(words.begin(), words.end());
  std::set<std::string> phrases;
  for (int i = 0; i < 20; ++i) {
    wb::Result<std::string> phrase = FamilyBackup::GeneratePassphrase();
    ASSERT_TRUE(phrase);
    std::istringstream in(phrase.value());
    // Splits the phrase at white space, so the check does not depend on how many blanks stand
    // between the words.
    std::vector<std::string> parts{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    ASSERT_EQ(parts.size(), FamilyBackup::k_generated_words) << phrase.value();
    for (const std::string& part : parts) EXPECT_TRUE(list.contains(part)) << part;
    // A generated phrase must pass the rule for a parent's own one. It does with room to spare:
    // five words of at least four letters make 20 letters, and twelve characters are enough.
    EXPECT_FALSE(FamilyBackup::RefusePassphrase(phrase.value())) << phrase.value();
    phrases.insert(phrase.value());
  }
  // 55 bits each: twenty draws that repeat would mean a broken random source.
  EXPECT_EQ(phrases.size(), 20u);
}

// A parent writes the passphrase down and may read it aloud near a child: none of the words left
// out for that may be in the list, whatever the system's word list holds.
TEST(FamilyBackup, PassphraseWordsLeaveOutTheExcludedWords) {
  std::ifstream in(WORDBLOOM_PASSPHRASE_EXCLUDED_WORDS);
  ASSERT_TRUE(in) << WORDBLOOM_PASSPHRASE_EXCLUDED_WORDS;
  std::set<std::string> excluded;
  // The file holds one word a line; blank lines and lines starting with # are skipped.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') excluded.insert(line);
  // Without this a nearly empty list would let the loop below pass without checking much.
  ASSERT_GT(excluded.size(), 100u);
  const std::vector<std::string>& words = FamilyBackup::PassphraseWords();
  for (const std::string& word : words) EXPECT_FALSE(excluded.contains(word)) << word;
}

TEST(FamilyBackup, AParentsOwnPassphraseNeedsTwelveCharacters) {
  struct Case {
    std::string passphrase;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"short", true},
      {"elevenchars", true},
      {"twelve chars", false},
      // Eleven letters of two bytes each: eleven characters, refused.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", true},
      {"our family's secret", false}};
  // RefusePassphrase returns a value when it refuses and nothing when the passphrase will do.
  // Blanks count as characters: "twelve chars" has exactly twelve and is taken.
  for (const Case& c : cases)
    EXPECT_EQ(FamilyBackup::RefusePassphrase(c.passphrase).has_value(), c.refused) << c.passphrase;
}

} // namespace
