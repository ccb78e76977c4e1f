// Reads the index of a family's own words as the app does at start: the sealed file in the data
// directory, opened and parsed. The first input byte says what the rest is:
//   even  the file as stored (anything at all);
//   odd   the text of an index, sealed with the words' key first, so that the XML reader behind
//         the cipher is reached with text of the fuzzer's choosing;
//   0xff  the index of a family backup's words ("index.xml", with a picture "0.png" and a voice
//         "0.ogg" beside it), restored into the words and read back as at the next start.
// Whatever the index holds, reading it must end with words that are whole (a name and a category
// each, no name twice), and every file they name must lie inside the words' folder.

#include "fuzz/fuzz_scratch.h"
#include "storage/data_encryptor.h"
#include "storage/family_words.h"
#include "storage/sealed_asset.h"

#include "engine/testing/fake_platform.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using wb::fuzz::FuzzScratch;

wb::FakePlatform& platform() {
  static wb::FakePlatform s_platform;
  return s_platform;
}

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "our words fuzzer: %s\n", why);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    FuzzScratch::silence_log();
    DataEncryptor::SetKeyText("01234567890123456789012345678901");
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::filesystem::path data_dir = platform().directories.data_directory();
  const std::filesystem::path folder = data_dir / FamilyWords::k_folder;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  std::string_view rest = FuzzScratch::text_of(data + 1, size - 1);
  std::string stored(rest);
  if (data[0] % 2 == 1) {
    auto key = DataEncryptor::DeriveKey("family words");
    std::optional<std::string> sealed = key ? SealedAsset::Seal(*key, FamilyWords::k_index_file, rest) : std::nullopt;
    if (!sealed) fail("an index could not be sealed");
    stored = *sealed;
  }
  const bool restored = data[0] == 0xff;
  if (restored) {
    FamilyWords backed_up(data_dir);
    backed_up.Load();
    (void)backed_up.RestoreFiles({{FamilyWords::k_backup_index, stored}, {"0.png", "not a picture"}, {"0.ogg", ""}});
  } else {
    FuzzScratch::write_file(folder / FamilyWords::k_index_file, stored);
  }
  FamilyWords words(data_dir);
  words.Load();
  std::set<std::string> names;
  for (const FamilyWords::Word& word : words.Words()) {
    if (word.name.empty() || word.category.empty()) fail("a word without a name or a category");
    if (!names.insert(word.name).second) fail("a name twice");
    for (const std::string* file : {&word.picture, &word.voice})
      if (file->find('/') != std::string::npos || *file == "." || *file == "..")
        fail("a file outside the words' folder");
    // The files are not there: the word goes on with the shipped ones.
    if (!restored && (words.PictureOf(word.name) || words.VoiceOf(word.name))) fail("a picture or voice from nowhere");
  }
  return 0;
}
