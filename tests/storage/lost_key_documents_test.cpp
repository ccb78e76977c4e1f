/*
 * Puts the stored cipher key through damage, loss and restoration in a scratch data directory and
 * checks where the enciphered documents end up. The fixture lays down a key file, two documents
 * enciphered with it and a plain one; a test then changes the key and reads a document through
 * StartAndRead, which forgets the key held in memory first. Setting documents aside in a lost-key
 * folder, and bringing them back, both happen inside that read. Results are judged by raw file
 * bytes and whole directory listings, so a re-enciphered document or a stray entry fails a test.
 */
#include "engine/testing/log_capture.h"
#include "storage/data_encryptor.h"
#include "storage/lost_key_documents.h"
#include "tests/storage/storage_fixture.h"

#include <functional>
#include <set>
#include <sys/stat.h>

using wb::test::StorageTest;
using Location = XMLParser::FileLocation;
namespace fs = std::filesystem;

namespace {

// Exactly 32 digits, the length the damages below miss by one either way.
const std::string k_key = "27182818284590452353602874713526";

// A data directory whose key was k_key, with two enciphered documents and a plain one.
struct LostKeyTest : StorageTest {
  const std::string key_name{CipherKeySetting::k_key_file_name};
  XmlDocument users = parse("<UserData><StudentName Name=\"Mia\" IsActive=\"true\" /></UserData>");
  XmlDocument mia = parse("<Child><Prefference /></Child>");
  std::string users_bytes, mia_bytes;

  void SetUp() override {
    StorageTest::SetUp();
    Prepare();
  }
  // Also called at the start of each round by tests that loop, so it must undo whatever the last
  // round left, not just fill an empty directory.
  void Prepare() {
    // remove_all rather than remove, as a round can leave folders with files in them, such as
    // interim-key-1.
    for (const auto& entry : fs::directory_iterator(data())) fs::remove_all(entry.path());
    write(key_name, k_key + "\n");
    // Belongs between writing the key and saving: a key remembered from an earlier round would
    // otherwise encipher the documents, and k_key could not open them.
    CipherKeySetting::Forget();
    ASSERT_TRUE(XMLParser::SaveXML(*users, "UserData.xml", true));
    ASSERT_TRUE(XMLParser::SaveXML(*mia, "Mia.xml", true));
    write("Plain.xml", "<Plain />");
    // Taken as stored, still enciphered, so later checks can tell a moved file from one that was
    // written again.
    users_bytes = read("UserData.xml");
    mia_bytes = read("Mia.xml");
  }
  // The app starting again on the data directory: the key is taken afresh.
  XmlDocument StartAndRead(const std::string& name) {
    CipherKeySetting::Forget();
    return XMLParser::ParseXML(name, Location::PersistantResource, true);
  }
  // Names of one level only, files and folders alike. Comparing the whole set also catches entries
  // that should not be there.
  std::set<std::string> Entries(const fs::path& directory) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
  }
};

// A key file that cannot be read, made in place of the good one.
struct KeyDamage {
  const char* what;
  std::function<void(const fs::path& key_file)> make;
};

// Removing first matters when the old entry is not a regular file: a stream cannot open a
// directory, would wait for a reader on a FIFO, and would write through a link into the device.
// Nothing at the path is fine too.
void replace_with(const fs::path& file, const std::string& text) {
  fs::remove_all(file);
  std::ofstream(file, std::ios::binary) << text;
}

// The first five are regular files with bad text, the rest are not regular files or are no file at
// all. The letter case keeps the length right, 31 digits and an x, so only a check of the
// characters finds it; two keys make 65 characters, 32 + 1 + 32.
const KeyDamage k_damages[] = {
    {"31 digits", [](const fs::path& f) { replace_with(f, k_key.substr(1)); }},
    {"33 digits", [](const fs::path& f) { replace_with(f, k_key + "3"); }},
    {"a letter", [](const fs::path& f) { replace_with(f, k_key.substr(0, 31) + "x"); }},
    {"two keys", [](const fs::path& f) { replace_with(f, k_key + " " + k_key); }},
    {"empty", [](const fs::path& f) { replace_with(f, ""); }},
    {"a directory",
     [](const fs::path& f) {
       fs::remove(f);
       fs::create_directory(f);
     }},
    {"a FIFO",
     [](const fs::path& f) {
       fs::remove(f);
       ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
     }},
    {"a link to a device",
     [](const fs::path& f) {
       fs::remove(f);
       // /dev/zero never ends, so reading the key to the end of the file would not return.
       fs::create_symlink("/dev/zero", f);
     }},
    {"missing", [](const fs::path& f) { fs::remove(f); }},
};

} // namespace

TEST_F(LostKeyTest, WhiteSpaceAroundTheDigitsIsIgnored) {
  for (const std::string& text :
       {" " + k_key, k_key + " ", k_key + "\r\n", "\t" + k_key + "\n\n", "\n" + k_key + "  \n"}) {
    Prepare();
    // The documents were enciphered under the plain digits, so they open only if the padded text
    // yields the very same key.
    write(key_name, text);
    XmlDocument back = StartAndRead("UserData.xml");
    ASSERT_TRUE(back) << '"' << text << '"';
    EXPECT_EQ(XMLParser::ToText(*back), XMLParser::ToText(*users));
    EXPECT_EQ(read(key_name), text) << "the key file is left as it was";
    EXPECT_EQ(Entries(data()), (std::set<std::string>{key_name, "UserData.xml", "Mia.xml", "Plain.xml"}));
  }
}

TEST_F(LostKeyTest, TheOperatorsKeyFileIsReadLenientlyToo) {
  fs::path file = app.platform.directories.root() / "operator.key";
  std::ofstream(file, std::ios::binary) << "  " << k_key << " \n";
  ::setenv(CipherKeySetting::k_environment_variable, file.c_str(), 1);
  XmlDocument back = StartAndRead("Mia.xml");
  ASSERT_TRUE(back);
  EXPECT_EQ(XMLParser::ToText(*back), XMLParser::ToText(*mia));
}

TEST_F(LostKeyTest, AnOperatorsKeyFileThatIsAFifoBlocksNothing) {
  fs::path file = app.platform.directories.root() / "operator.key";
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here; a plain open
  // would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  ::setenv(CipherKeySetting::k_environment_variable, file.c_str(), 1);
  wb::LogCapture log;
  // An unusable operator's key is an error for the caller, unlike a damaged key in the data
  // directory, where the read returns null and the app starts afresh.
  EXPECT_THROW(StartAndRead("Mia.xml"), XMLParser::NoKeyError);
  EXPECT_TRUE(log.contains("not a regular file", wb::LogLevel::Error));
  EXPECT_TRUE(fs::is_fifo(file)) << "the operator's file is never moved";
}

// However the key is lost, its documents are kept with what is left of it, never read with a new
// key; restoring the key, in the folder the log names or in its own place, brings them back, and
// what was written in the meantime is kept too.
TEST_F(LostKeyTest, DocumentsOfALostKeyComeBackWhenTheKeyIsRestored) {
  for (const KeyDamage& damage : k_damages) {
    for (bool in_the_folder : {true, false}) {
      SCOPED_TRACE(std::string(damage.what) + (in_the_folder ? ", restored in the folder" : ", restored in place"));
      // Clears the folders of the round before, so numbering starts again and lost-key-1 is the
      // right name each time.
      Prepare();
      damage.make(data() / key_name);
      wb::LogCapture log;
      // Asking for one document sets both enciphered ones aside and leaves a fresh key in the data
      // directory.
      EXPECT_FALSE(StartAndRead("UserData.xml")) << "the app starts afresh";
      const fs::path lost = data() / "lost-key-1";
      EXPECT_TRUE(log.contains(lost.string(), wb::LogLevel::Error));
      std::set<std::string> kept = {"UserData.xml", "Mia.xml"};
      if (std::string(damage.what) != "missing") kept.insert(key_name);
      EXPECT_EQ(Entries(lost), kept);
      EXPECT_EQ(read("lost-key-1/UserData.xml"), users_bytes);
      EXPECT_EQ(read("lost-key-1/Mia.xml"), mia_bytes);
      EXPECT_EQ(read("Plain.xml"), "<Plain />") << "a plain document needs no key and stays";
      const std::string fresh = read(key_name);
      EXPECT_TRUE(DataEncryptor::IsValidKeyText(fresh));
      EXPECT_NE(fresh, k_key);
      // The meantime: a child's document written with the fresh key.
      ASSERT_TRUE(XMLParser::SaveXML(*mia, "Leo.xml", true));
      const std::string leo = read("Leo.xml");

      EXPECT_FALSE(StartAndRead("UserData.xml")) << "nothing comes back before the key does";
      // Restoring in place overwrites the fresh key that enciphered Leo.xml; restoring in the
      // folder leaves it for the next start to find.
      replace_with(in_the_folder ? lost / key_name : data() / key_name, k_key + "\n");
      XmlDocument back = StartAndRead("UserData.xml");
      ASSERT_TRUE(back);
      EXPECT_EQ(XMLParser::ToText(*back), XMLParser::ToText(*users));
      EXPECT_EQ(read("Mia.xml"), mia_bytes);
      EXPECT_FALSE(fs::exists(lost));
      // The restored file ends in a newline, but a key taken from the folder is stored as bare
      // digits; a key restored in place keeps its newline.
      EXPECT_EQ(read(key_name), in_the_folder ? k_key : k_key + "\n") << "stored, or left as restored";
      EXPECT_EQ(read("interim-key-1/Leo.xml"), leo);
      // After a restore in place the fresh key no longer exists on disk, so only the other case
      // can find it beside Leo.xml.
      if (in_the_folder) {
        EXPECT_EQ(read("interim-key-1/" + key_name), fresh) << "kept with its own key";
      }
      EXPECT_FALSE(exists("Leo.xml"));
      EXPECT_FALSE(StartAndRead("Leo.xml")) << "an interim folder is never brought back by itself";
      EXPECT_TRUE(exists("interim-key-1/Leo.xml"));
    }
  }
}

TEST_F(LostKeyTest, ASecondLossNeverTouchesTheFirst) {
  write(key_name, "damaged once");
  EXPECT_FALSE(StartAndRead("UserData.xml"));
  // Enciphered with the fresh key made after the first loss, so damaging that key must send
  // Leo.xml to a folder of its own.
  ASSERT_TRUE(XMLParser::SaveXML(*mia, "Leo.xml", true));
  const std::string leo = read("Leo.xml");
  write(key_name, "damaged twice");
  EXPECT_FALSE(StartAndRead("Leo.xml"));
  EXPECT_EQ(read("lost-key-1/" + key_name), "damaged once");
  EXPECT_EQ(read("lost-key-1/UserData.xml"), users_bytes);
  EXPECT_EQ(read("lost-key-2/" + key_name), "damaged twice");
  EXPECT_EQ(read("lost-key-2/Leo.xml"), leo);
  // The first key comes back; the second folder waits for its own.
  write("lost-key-1/" + key_name, k_key);
  ASSERT_TRUE(StartAndRead("Mia.xml"));
  EXPECT_TRUE(exists("lost-key-2/Leo.xml"));
  EXPECT_FALSE(exists("interim-key-1")) << "no document was written in the meantime: the key of none is dropped";
  EXPECT_EQ(read(key_name), k_key);
}

TEST_F(LostKeyTest, ADocumentThatWasDamagedAlreadyDoesNotHideTheKey) {
  // Apple sorts ahead of Mia and UserData, so trying a key on the first name alone would reject
  // the right one.
  write("Apple.xml", users_bytes.substr(0, 24)); // cut short: it deciphers with no key
  write("Apple.xml.corrupt", "an earlier copy");
  write(key_name, "damaged");
  EXPECT_FALSE(StartAndRead("UserData.xml"));
  EXPECT_EQ(Entries(data() / "lost-key-1"),
            (std::set<std::string>{key_name, "Apple.xml", "Apple.xml.corrupt", "Mia.xml", "UserData.xml"}));
  write("lost-key-1/" + key_name, k_key);
  ASSERT_TRUE(StartAndRead("UserData.xml"));
  EXPECT_EQ(read("Apple.xml.corrupt"), "an earlier copy") << "the copies come back with the documents";
  EXPECT_FALSE(exists("lost-key-1"));
}

TEST_F(LostKeyTest, AFolderNameThatIsTakenIsSkipped) {
  // A file where the first folder's name belongs: the next number is taken instead.
  write("lost-key-1", "not a folder");
  write(key_name, "damaged");
  EXPECT_FALSE(StartAndRead("UserData.xml"));
  EXPECT_EQ(read("lost-key-1"), "not a folder");
  EXPECT_EQ(read("lost-key-2/UserData.xml"), users_bytes);
}

TEST_F(LostKeyTest, ALeftoverTemporaryOfTheKeyIsSwept) {
  write(key_name + ".tmp-a1b2c3", "half a key");
  write("Mia.xml.tmp-a1b2c3", "half a document");
  ASSERT_TRUE(StartAndRead("Mia.xml"));
  EXPECT_FALSE(exists(key_name + ".tmp-a1b2c3"));
  EXPECT_TRUE(exists("Mia.xml.tmp-a1b2c3")) << "the documents' sweep is their store's";
  // The newline from Prepare is still there: the key was neither replaced by the half-written one
  // nor stored again.
  EXPECT_EQ(read(key_name), k_key + "\n");
}

namespace {
// Well formed with its 32 digits, but not the key of the documents, so it can only be turned down
// by trying it.
const std::string k_other_key = "31415926535897932384626433832795";
// Stands in for reading a key file and gives the same key whatever the path.
std::optional<std::string> other_key(const fs::path&) { return k_other_key; }
} // namespace

// Trying whether a key opens kept documents must not change the key every other read and write
// of the device uses.
TEST_F(LostKeyTest, TryingAKeyLeavesTheDevicesCipherAsItWas) {
  DataEncryptor::SetKeyText(k_key);
  const std::string before = DataEncryptor::Encrypt("<Child />");
  const fs::path lost = data() / (std::string(LostKeyDocuments::k_lost_stem) + "-1");
  fs::create_directory(lost);
  // BringBack needs a kept document to try the key on; this one was enciphered with k_key, so the
  // other key must fail on it.
  fs::copy_file(data() / "Mia.xml", lost / "Mia.xml");
  EXPECT_FALSE(LostKeyDocuments::BringBack(data(), data() / key_name, other_key));
  // Equal text shows k_key is still in force, since the same input under the other key would come
  // out differently.
  EXPECT_EQ(DataEncryptor::Encrypt("<Child />"), before);
}
