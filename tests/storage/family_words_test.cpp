/*
 * Exercises a store that keeps a family's own pictures, voices and words enciphered in one folder,
 * next to an index that names them. The tests change the store through one FamilyWords object and
 * then mostly read it back through a fresh one, so that what they compare has been on the disk.
 * They damage files, take the key away, make file operations fail and stop a change part way, and
 * they carry the words to a second directory through a backup. The key belongs to DataEncryptor
 * and not to a store, so switching it affects whatever is loaded afterwards.
 */
#include "engine/testing/crash_sweep.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/faulty_file_operations.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_pictures.h"
#include "engine/testing/test_sounds.h"
#include "storage/data_encryptor.h"
#include "storage/family_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>

namespace wb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error. Binary mode keeps the bytes as
// they are on the disk.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A picture of one pixel whose shade tells one picture from another.
Picture picture(std::uint8_t shade) { return *Picture::from_png("test", test::one_pixel_png(shade)); }

// Gives the encoded bytes as a string, so pictures can be compared with each other and searched
// for in stored files.
std::string text_of(const Picture& p) { return std::string(p.bytes().begin(), p.bytes().end()); }

// GoogleTest makes a new fixture for each test, so each one starts with its own data directory.
struct FamilyWordsTest : ::testing::Test {
  FakeDirectories dirs;
  // Set before each test because some tests forget the key or change it, and it would stay that
  // way for the next test in the same process.
  void SetUp() override { DataEncryptor::SetKeyText("01234567890123456789012345678901"); }
  fs::path data() const { return dirs.data_directory(); }
  fs::path folder() const { return data() / FamilyWords::k_folder; }
  // The error code makes a folder that does not exist yet count as empty instead of throwing. The
  // names are sorted because a directory is listed in no fixed order and tests compare whole
  // lists.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder(), ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Stands for a restart: nothing is carried over from another object. Loading can change the
  // folder, as it sets a damaged index aside and sweeps leftovers, so a files() call after it sees
  // the folder as tidied.
  FamilyWords loaded() const {
    FamilyWords words(data());
    words.Load();
    return words;
  }
};

TEST_F(FamilyWordsTest, KeepsPhotosVoicesAndNewWordsEncipheredAcrossARestart) {
  const std::vector<std::uint8_t> ogg = test::vorbis_bytes(test::TestSound{0.5});
  {
    // The block ends this store's life before the next one loads, so the checks below can rest
    // only on what was saved.
    FamilyWords words(data());
    words.Load();
    ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(7)));
    ASSERT_TRUE(words.SetVoice("Domestic Animals", "Dog", ogg));
    ASSERT_TRUE(words.AddWord("Grandma"));
    ASSERT_TRUE(words.SetPicture(FamilyWords::k_our_words, "Grandma", picture(9)));
  }
  FamilyWords words = loaded();
  ASSERT_EQ(words.Words().size(), 2u);
  // Dog belongs to one of the app's categories and was only given a picture and a voice, so it is
  // among Words() but not among the family's new words.
  EXPECT_EQ(words.OurWordNames(), std::vector<std::string>{"Grandma"});
  EXPECT_EQ(words.Find("Dog")->category, "Domestic Animals");
  EXPECT_EQ(text_of(*words.PictureOf("Dog")), text_of(picture(7)));
  EXPECT_EQ(text_of(*words.PictureOf("Grandma")), text_of(picture(9)));
  ASSERT_TRUE(words.VoiceOf("Dog"));
  EXPECT_EQ(words.VoiceOf("Dog")->bytes(), ogg);
  EXPECT_EQ(words.VoiceOf("Dog")->name(), "OurWords/Dog");
  // A word without a voice gives an empty result, not an error.
  EXPECT_FALSE(words.VoiceOf("Grandma"));
  // Nothing of a picture, a sound or a name is readable on the disk.
  for (const auto& name : files()) {
    const std::string bytes = read_bytes(folder() / name);
    EXPECT_TRUE(bytes.starts_with("WBS1")) << name;
    // PNG and OggS are the marks by which the two formats are known, so finding either would mean
    // that a file was stored in plain form.
    for (const char* plain : {"PNG", "OggS", "Dog", "Grandma"}) EXPECT_EQ(bytes.find(plain), std::string::npos) << name;
  }
  EXPECT_EQ(files().size(), 4u) << "the index, two pictures and a voice";
}

TEST_F(FamilyWordsTest, AReplacedOrResetPictureLeavesNoFileBehind) {
  FamilyWords words = loaded();
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(2)));
  // The index and the second picture; the file of the first is removed once it has been replaced.
  EXPECT_EQ(files().size(), 2u);
  EXPECT_EQ(text_of(*loaded().PictureOf("Dog")), text_of(picture(2)));
  ASSERT_TRUE(words.Reset("Dog"));
  // Resetting the last word leaves an index without words; the index itself is not removed.
  EXPECT_EQ(files(), std::vector<std::string>{FamilyWords::k_index_file});
  EXPECT_FALSE(loaded().Find("Dog"));
}

TEST_F(FamilyWordsTest, ADamagedPictureIsSetAsideAndTheOthersStay) {
  FamilyWords words = loaded();
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Cat", picture(2)));
  // The index decides the file's name, so it is asked for here and not built from the word.
  const fs::path dog = folder() / words.Find("Dog")->picture;
  std::string bytes = read_bytes(dog);
  // One changed bit in the middle leaves the length and the start of the file as they were, so
  // only a check of the contents can notice it.
  bytes[bytes.size() / 2] ^= 1;
  std::ofstream(dog, std::ios::binary | std::ios::trunc) << bytes;
  LogCapture log;
  FamilyWords again = loaded();
  EXPECT_FALSE(again.PictureOf("Dog"));
  EXPECT_TRUE(log.contains("cannot be read; it is set aside", LogLevel::Warning));
  // The file is moved and not copied: copy_file below throws if its target exists, so it needs the
  // old name to be free.
  EXPECT_TRUE(fs::exists(dog.string() + FamilyWords::k_damaged_suffix));
  EXPECT_EQ(text_of(*again.PictureOf("Cat")), text_of(picture(2)));
  // A picture file copied over another's name is refused as well: the name is sealed with it.
  fs::copy_file(folder() / again.Find("Cat")->picture, dog);
  // The copied file is whole and made with the same key, so only its name can give it away.
  EXPECT_FALSE(loaded().PictureOf("Dog"));
}

TEST_F(FamilyWordsTest, ADamagedIndexIsSetAsideWithItsFilesKept) {
  {
    FamilyWords words = loaded();
    ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  }
  // One damage keeps the opening mark but is no whole file, the other leaves an index of zero
  // bytes. Neither may be taken for a family that has no words.
  for (const std::string& damage : {std::string("WBS1 cut short"), std::string()}) {
    std::ofstream(folder() / FamilyWords::k_index_file, std::ios::binary | std::ios::trunc) << damage;
    FamilyWords words = loaded();
    EXPECT_TRUE(words.Words().empty());
  }
  EXPECT_TRUE(fs::exists(folder() / (std::string(FamilyWords::k_index_file) + FamilyWords::k_damaged_suffix)));
  // The second damaged index gets a number, so it does not overwrite the first one set aside.
  EXPECT_TRUE(fs::exists(folder() / (std::string(FamilyWords::k_index_file) + FamilyWords::k_damaged_suffix + "-2")));
  // The picture of the set-aside index is still there for a parent to bring back.
  EXPECT_EQ(files().size(), 3u);
  FamilyWords words = loaded();
  // The first change after the damage writes a new index beside the two set aside and the old
  // picture, which makes four files.
  ASSERT_TRUE(words.AddWord("Grandma"));
  EXPECT_EQ(files().size(), 4u);
}

TEST_F(FamilyWordsTest, WithoutTheKeyNothingIsReadAndNothingSetAside) {
  {
    FamilyWords words = loaded();
    ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  }
  const auto before = files();
  // A missing key is no sign of damage: setting files aside now would lose sight of good ones that
  // become readable when the key returns.
  DataEncryptor::ForgetKey();
  FamilyWords words = loaded();
  EXPECT_TRUE(words.Words().empty());
  // The store looks empty at this point, so a save would replace the real index with one that
  // lacks Dog.
  EXPECT_FALSE(words.SetPicture("Domestic Animals", "Cat", picture(2)));
  EXPECT_EQ(files(), before);
  DataEncryptor::SetKeyText("01234567890123456789012345678901");
  EXPECT_EQ(text_of(*loaded().PictureOf("Dog")), text_of(picture(1)));
}

TEST_F(FamilyWordsTest, RefusesAWordTakenOrTooManyAndAnythingBeyondTheQuota) {
  // The second argument is the quota in bytes, small enough here for one clip of 2000 bytes but
  // not for two.
  FamilyWords words(data(), 2500);
  words.Load();
  ASSERT_TRUE(words.AddWord("Grandma"));
  Result<void> taken = words.AddWord("Grandma");
  ASSERT_FALSE(taken);
  EXPECT_STREQ(taken.error().message.c_str(), FamilyWords::k_taken);
  // Starts at 1 because Grandma already takes the first place, so the loop fills the list exactly
  // to its limit.
  for (size_t i = 1; i < FamilyWords::k_max_new_words; ++i) ASSERT_TRUE(words.AddWord("Word " + std::to_string(i)));
  Result<void> too_many = words.AddWord("One more");
  ASSERT_FALSE(too_many);
  EXPECT_STREQ(too_many.error().message.c_str(), FamilyWords::k_too_many);

  // These bytes are no sound at all; SetVoice stores them as they come.
  const std::vector<std::uint8_t> big(2000, 1);
  ASSERT_TRUE(words.SetVoice(FamilyWords::k_our_words, "Grandma", big));
  // Replacing it frees its room first; a second one does not fit beside it.
  ASSERT_TRUE(words.SetVoice(FamilyWords::k_our_words, "Grandma", big));
  // Two clips would make 4000 bytes against a quota of 2500.
  Result<void> full = words.SetVoice(FamilyWords::k_our_words, "Word 1", big);
  ASSERT_FALSE(full);
  EXPECT_STREQ(full.error().message.c_str(), FamilyWords::k_full);
  // Word 1 itself was saved earlier and is still there; only its voice was refused.
  EXPECT_FALSE(loaded().Find("Word 1")->voice.size());
}

TEST_F(FamilyWordsTest, AFailedSaveChangesNothing) {
  FamilyWords words = loaded();
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  const auto before = files();
  using Kind = FaultyFileOperations::Kind;
  for (Kind kind : {Kind::Write, Kind::Sync, Kind::Rename}) {
    // The fault comes at a later operation each time, so it can hit the picture's own file, the
    // index or the second change.
    for (int after : {0, 1, 2}) {
      SCOPED_TRACE(::testing::Message() << FaultyFileOperations::name_of(kind) << " after " << after);
      FaultyFileOperations faulty;
      faulty.fail(kind, ENOSPC, after);
      Result<void> set = words.SetPicture("Domestic Animals", "Dog", picture(2));
      Result<void> added = words.AddWord("Grandma " + std::to_string(after));
      // Without a failure that really happened the comparison below would prove nothing.
      EXPECT_GT(faulty.injected_failures(), 0);
      // The disk must work again before loaded() reads it, or the check would meet the fault
      // itself.
      faulty.heal();
      // The first change may have succeeded when the fault came later, so a sentence is expected
      // only if it failed.
      if (!set) {
        EXPECT_STREQ(set.error().message.c_str(), FamilyWords::k_not_saved);
      }
      // What the store holds is what the disk holds, whichever step failed.
      FamilyWords again = loaded();
      // Compares the store in memory with the disk and not with a fixed picture, since either
      // picture can be right depending on where the fault fell.
      EXPECT_EQ(text_of(*again.PictureOf("Dog")), text_of(*words.PictureOf("Dog")));
      EXPECT_EQ(again.OurWordNames(), words.OurWordNames());
      if (!added) {
        EXPECT_STREQ(added.error().message.c_str(), FamilyWords::k_not_saved);
      }
    }
  }
}

// A backup carries the words deciphered; a restore on another device (another key, another data
// directory) enciphers them anew under that device's key, and a word of the same name there takes
// the backup's picture and voice while the device's other words stay.
TEST_F(FamilyWordsTest, ABackupCarriesTheWordsDecipheredAndARestoreEnciphersThemAnew) {
  const std::vector<std::uint8_t> ogg = test::vorbis_bytes(test::TestSound{0.5});
  const std::string ogg_text(ogg.begin(), ogg.end());
  FamilyWords here = loaded();
  ASSERT_TRUE(here.SetPicture("Domestic Animals", "Dog", picture(7)));
  ASSERT_TRUE(here.SetVoice("Domestic Animals", "Dog", ogg));
  ASSERT_TRUE(here.AddWord("Grandma"));
  Result<std::map<std::string, std::string>> backup = here.BackupFiles();
  ASSERT_TRUE(backup) << backup.error().text();
  const std::map<std::string, std::string>& files = backup.value();
  ASSERT_TRUE(files.contains(FamilyWords::k_backup_index));
  // The backup's index is plain text; enciphering the backup as a whole is left to whoever writes
  // the file.
  EXPECT_NE(files.at(FamilyWords::k_backup_index).find("name=\"Grandma\""), std::string::npos);
  std::vector<std::string> contents;
  for (const auto& [name, bytes] : files) contents.push_back(bytes);
  // The media are looked for by their contents, so the test does not depend on the names the
  // backup gives them.
  EXPECT_NE(std::find(contents.begin(), contents.end(), text_of(picture(7))), contents.end());
  EXPECT_NE(std::find(contents.begin(), contents.end(), ogg_text), contents.end());
  // The index, Dog's picture and Dog's voice; Grandma has neither and appears only in the index.
  EXPECT_EQ(files.size(), 3u);
  EXPECT_TRUE(FamilyWords::CheckBackupFiles(files));

  FakeDirectories other;
  // From here on the second device's key is in force; `files` was taken before and is already
  // deciphered.
  DataEncryptor::SetKeyText("98765432109876543210987654321098");
  FamilyWords there(other.data_directory());
  there.Load();
  // Dog clashes with the backup and Apple does not, so the restore has to replace one and leave
  // the other.
  ASSERT_TRUE(there.SetPicture("Domestic Animals", "Dog", picture(3)));
  ASSERT_TRUE(there.SetPicture("Fruits", "Apple", picture(4)));
  Result<void> restored = there.RestoreFiles(files);
  ASSERT_TRUE(restored) << restored.error().text();
  FamilyWords reread(other.data_directory());
  reread.Load();
  // Dog from both sides counts once, Apple was here before and Grandma comes with the backup.
  ASSERT_EQ(reread.Words().size(), 3u);
  EXPECT_EQ(text_of(*reread.PictureOf("Dog")), text_of(picture(7)));
  // Kept in a variable because begin() and end() below must come from the same clip, and two calls
  // of VoiceOf could give two.
  std::optional<SoundClip> voice = reread.VoiceOf("Dog");
  ASSERT_TRUE(voice);
  EXPECT_EQ(std::string(voice->bytes().begin(), voice->bytes().end()), ogg_text);
  EXPECT_EQ(text_of(*reread.PictureOf("Apple")), text_of(picture(4)));
  EXPECT_EQ(reread.OurWordNames(), std::vector<std::string>{"Grandma"});
  // Stored enciphered: neither the picture nor the voice is in any file; the replaced picture is gone.
  std::error_code ec;
  size_t stored = 0;
  for (const auto& entry : fs::directory_iterator(other.data_directory() / FamilyWords::k_folder, ec)) {
    const std::string bytes = read_bytes(entry.path());
    EXPECT_EQ(bytes.find(text_of(picture(7))), std::string::npos);
    // The first 64 bytes are enough to find a clip that was stored in plain form.
    EXPECT_EQ(bytes.find(ogg_text.substr(0, 64)), std::string::npos);
    ++stored;
  }
  EXPECT_EQ(stored, 4u); // the index, Dog's picture and voice, Apple's picture
  // Under the first device's key the restored index cannot be read.
  DataEncryptor::SetKeyText("01234567890123456789012345678901");
  LogCapture log;
  FamilyWords foreign(other.data_directory());
  foreign.Load();
  EXPECT_TRUE(foreign.Words().empty());
}

// A backup's words that do not hold together change nothing here.
TEST_F(FamilyWordsTest, ARestoreOfBrokenWordsChangesNothing) {
  FamilyWords words = loaded();
  ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  const std::vector<std::string> before = files();
  // A proper index on its own, so a case that uses it fails only because the picture it names is
  // not in the backup.
  const std::string index = "<OurWords><Word category=\"Fruits\" name=\"Apple\" picture=\"0.png\"/></OurWords>";
  const std::map<std::string, std::map<std::string, std::string>> cases = {
      {"no index", {{"0.png", text_of(picture(2))}}},
      {"a picture missing", {{FamilyWords::k_backup_index, index}}},
      {"not an index", {{FamilyWords::k_backup_index, "<Other/>"}, {"0.png", text_of(picture(2))}}},
      {"the index as a picture",
       {{FamilyWords::k_backup_index,
         "<OurWords><Word category=\"Fruits\" name=\"Apple\" picture=\"index.xml\"/></OurWords>"}}},
  };
  // In the last case the named picture does exist in the backup, but it is the index itself, which
  // must not be taken for a picture.
  for (const auto& [what, backup] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(FamilyWords::CheckBackupFiles(backup));
    // RestoreFiles is called although the check has just failed, to show that it makes the check
    // itself and does not rely on its caller.
    Result<void> restored = words.RestoreFiles(backup);
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().message, FamilyWords::k_backup_unreadable);
    EXPECT_EQ(files(), before);
    // The disk still lists one word, Dog, so Apple was not added by a restore that gave up half
    // way.
    EXPECT_EQ(loaded().Words().size(), 1u);
  }
}

// Stopped after each file operation of a change, by a kill or a power cut, the words read back as
// before the change or after it, and nothing reads as damaged.
TEST_F(FamilyWordsTest, AStopDuringAChangeLeavesTheOldWordsOrTheNew) {
  {
    FamilyWords words = loaded();
    ASSERT_TRUE(words.SetPicture("Domestic Animals", "Dog", picture(1)));
  }
  // Keeps the stored bytes as they are, so that restore() can put back exactly the same files
  // without enciphering anything again.
  std::map<std::string, std::string> before;
  for (const auto& name : files()) before[name] = read_bytes(folder() / name);
  auto restore = [&] {
    fs::remove_all(folder());
    fs::create_directories(folder());
    for (const auto& [name, bytes] : before) std::ofstream(folder() / name, std::ios::binary) << bytes;
  };
  // Loads its own store each time, so every run starts from the folder and not from what an
  // earlier run left in memory. The results are dropped because only the state after the stop is
  // judged.
  auto work = [&] {
    FamilyWords words = loaded();
    (void)words.SetPicture("Domestic Animals", "Dog", picture(2));
    (void)words.AddWord("Grandma");
  };
  CrashSweep sweep;
  Result<CrashSweep::Plan> plan = sweep.plan(work);
  ASSERT_TRUE(plan) << plan.error().text();
  // Guards against a sweep with hardly any points, which would pass without testing the change.
  ASSERT_GT(plan.value().points.size(), 4u);
  for (const CrashSweep::Point& point : plan.value().points) {
    SCOPED_TRACE(point.describe());
    // The run before this one has changed the folder, so each stop starts again from the same
    // files.
    restore();
    Result<void> stopped = sweep.stop_at(work, point);
    ASSERT_TRUE(stopped) << stopped.error().text();
    // Must stand before loaded(), so that a warning given while loading is caught too.
    LogCapture log;
    FamilyWords words = loaded();
    std::optional<Picture> dog = words.PictureOf("Dog");
    ASSERT_TRUE(dog);
    EXPECT_TRUE(text_of(*dog) == text_of(picture(1)) || text_of(*dog) == text_of(picture(2)));
    EXPECT_FALSE(log.contains("cannot be read", LogLevel::Warning));
    // Whatever the stop left over is swept at the next start: only what the index names stays.
    const size_t expected = 1 + (words.Find("Dog")->picture.empty() ? 0 : 1);
    EXPECT_EQ(files().size(), expected);
  }
  restore();
}

} // namespace
} // namespace wb
