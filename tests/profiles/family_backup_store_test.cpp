// A family's children carried to another device in a backup file: each comes back with its
// document byte for byte under that device's key; the file holds neither the key nor any document
// as it is stored; a name already present is offered under another or replaced; a file that is
// refused changes nothing.
#include "engine/testing/faulty_file_operations.h"
#include "profiles/family_backup_store.h"
#include "storage/data_encryptor.h"
#include "tests/profiles/profile_fixture.h"

#include <map>

namespace wb::test {
namespace {

const KdfParameters k_cheap = KdfParameters::CheapForTestsOnly();
const std::string k_passphrase = "plum orbit taper swan glade";

struct FamilyBackupStoreTest : ProfileTest {
  // Every file of the data directory, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data()))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = read(entry.path().filename().string());
    return files;
  }
  // The child's document as it deciphers on the disk.
  std::string Deciphered(const std::string& name) const {
    CipherKeySetting::Forget();
    CipherKeySetting::Apply(data());
    return DataEncryptor::Decrypt(read(name + ".xml"));
  }
  // Mia (current, with records and a switch off), Child 1 and Zoë.
  MultiUserController& Family() {
    MultiUserController& store = Start();
    store.OnAddNewUser("Zoë", false);
    store.OnAddNewUser("Mia", true);
    for (int n = 0; n < 5; ++n) store.OnWriteReportData(std::to_string(n) + " + 2", "CommonWords", n % 3);
    store.OnWriteStickersData("Star", "Book");
    store.SetCurrentChildValue("isMusicEnabled", "0", true);
    return store;
  }
  // The store on an empty data directory, as on another device: a key of its own and Child 1.
  MultiUserController& AnotherDevice(MultiUserController& store) {
    Stop(store);
    for (const auto& entry : std::filesystem::directory_iterator(data())) std::filesystem::remove_all(entry.path());
    CipherKeySetting::Forget();
    return Start();
  }
  std::string Backup(const MultiUserController& store) {
    Result<std::string> file = FamilyBackupStore::Write(store, k_passphrase, "0.1.0", k_cheap);
    EXPECT_TRUE(file) << (file ? "" : file.error().text());
    return file ? file.value() : std::string();
  }
};

TEST_F(FamilyBackupStoreTest, ChildrenComeBackByteForByteUnderTheOtherDevicesKey) {
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  std::map<std::string, std::string> documents;
  for (const char* name : {"Mia", "Zoë", "Child 1"}) documents[name] = Deciphered(name);
  const std::string oldKey = read(std::string(CipherKeySetting::k_key_file_name));

  MultiUserController& other = AnotherDevice(store);
  Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, k_passphrase, other);
  ASSERT_TRUE(restore) << restore.error().text();
  EXPECT_EQ(restore.value().Contents().appVersion, "0.1.0");
  EXPECT_EQ(restore.value().Contents().date, now.ToGeneralText());
  ASSERT_EQ(restore.value().Clashes().size(), 1u);
  EXPECT_EQ(restore.value().Clashes()[0].name, "Child 1");
  EXPECT_EQ(restore.value().Clashes()[0].offeredName, "Child 1 2");
  ASSERT_TRUE(restore.value().Apply(other, {{"Child 1", FamilyBackupStore::Choice::Replace}}));

  EXPECT_NE(read(std::string(CipherKeySetting::k_key_file_name)), oldKey);
  EXPECT_EQ(other.CheckUsersCount(), 3);
  for (const auto& [name, text] : documents) EXPECT_EQ(Deciphered(name), text) << name;
  // The store reads them as any child of its own, after a start too.
  MultiUserController& again = Restart(other);
  again.SetCurrentActiveChild("Mia", true);
  EXPECT_EQ(again.GetCurrentChildValueString("isMusicEnabled"), "0");
  EXPECT_TRUE(again.getCurrentChildData("StickersData").first_child());
}

TEST_F(FamilyBackupStoreTest, TheFileHoldsNeitherTheKeyNorAStoredDocument) {
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  const std::string key = read(std::string(CipherKeySetting::k_key_file_name));
  ASSERT_TRUE(DataEncryptor::IsValidKeyText(key));
  EXPECT_EQ(file.find(key), std::string::npos);
  for (const char* name : {"Mia", "Zoë", "Child 1", "UserData"}) {
    const std::string stored = read(std::string(name) + ".xml");
    ASSERT_GE(stored.size(), 32u);
    // No 32 bytes of the stored (enciphered) document, anywhere.
    for (size_t at = 0; at + 32 <= stored.size(); at += 16)
      EXPECT_EQ(file.find(stored.substr(at, 32)), std::string::npos) << name << " at " << at;
  }
}

TEST_F(FamilyBackupStoreTest, ANamePresentIsOfferedUnderAFreeNameOrReplaced) {
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  const std::string mia = Deciphered("Mia");
  MultiUserController& other = AnotherDevice(store);
  other.OnAddNewUser("mia", true);
  other.OnAddNewUser("Mia 2", false);

  Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, k_passphrase, other);
  ASSERT_TRUE(restore);
  std::map<std::string, std::string> offered;
  for (const FamilyBackupStore::Clash& clash : restore.value().Clashes()) offered[clash.name] = clash.offeredName;
  EXPECT_EQ(offered, (std::map<std::string, std::string>{{"Child 1", "Child 1 2"}, {"Mia", "Mia 3"}}));

  // Renamed (the default): both stay, and the backup's Mia is Mia 3.
  ASSERT_TRUE(restore.value().Apply(other));
  EXPECT_EQ(Deciphered("Mia 3"), mia);
  EXPECT_NE(Deciphered("mia"), mia);
  EXPECT_EQ(other.CheckUsersCount(), 6);

  // Replaced: the present "mia", the current child, has the backup's document, read again.
  Result<FamilyBackupStore::Restore> again = FamilyBackupStore::Check(file, k_passphrase, other);
  ASSERT_TRUE(again);
  ASSERT_TRUE(again.value().Apply(other, {{"Mia", FamilyBackupStore::Choice::Replace},
                                          {"Zoë", FamilyBackupStore::Choice::Replace},
                                          {"Child 1", FamilyBackupStore::Choice::Replace}}));
  EXPECT_EQ(Deciphered("mia"), mia);
  EXPECT_EQ(other.CheckUsersCount(), 6);
  EXPECT_EQ(other.CurrentActiveChildName, "mia");
  EXPECT_EQ(other.GetCurrentChildValueString("isMusicEnabled"), "0");
}

TEST_F(FamilyBackupStoreTest, ARefusedFileChangesNothing) {
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  std::string changed = file;
  changed[changed.size() / 2] ^= 0x20;
  const std::string unusable =
      FamilyBackup::Seal({"0.1.0", "d", {{"../UserData", "<Child/>"}}}, k_passphrase, k_cheap).value();
  const std::string twice =
      FamilyBackup::Seal({"0.1.0", "d", {{"Leo", "<Child/>"}, {"LEO", "<Child/>"}}}, k_passphrase, k_cheap).value();
  MultiUserController& other = AnotherDevice(store);
  const auto before = Files();
  struct Case {
    const char* what;
    std::string file;
    std::string passphrase;
    const char* sentence;
  };
  const std::vector<Case> cases = {
      {"wrong passphrase", file, "plum orbit taper swan", FamilyBackup::k_wrong_passphrase_or_damaged},
      {"a changed byte", changed, k_passphrase, FamilyBackup::k_wrong_passphrase_or_damaged},
      {"cut short", file.substr(0, file.size() - 1), k_passphrase, FamilyBackup::k_wrong_passphrase_or_damaged},
      {"a name that cannot be a file", unusable, k_passphrase, FamilyBackupStore::k_unusable_name},
      {"one name twice", twice, k_passphrase, FamilyBackupStore::k_unusable_name},
  };
  for (const Case& c : cases) {
    Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(c.file, c.passphrase, other);
    ASSERT_FALSE(restore) << c.what;
    EXPECT_EQ(restore.error().message, c.sentence) << c.what;
  }
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(other.CheckUsersCount(), 1);
}

// The family's own files go with the children through every part that keeps some, and come back to
// the part of the same folder on the other device; a folder no part knows there is passed over.
TEST_F(FamilyBackupStoreTest, TheFamilysOwnFilesTravelThroughTheirPart) {
  const std::map<std::string, std::string> words{{"list.xml", "<Words><Word name=\"Granny\"/></Words>"},
                                                 {"photos/granny.png", std::string("\x89PNG\r\n\x1a\n\0\x01", 10)}};
  FamilyBackupStore::AddFamilyPart({"words", [&] { return Result<std::map<std::string, std::string>>(words); },
                                    [](const std::map<std::string, std::string>&) { return Result<void>(); }});
  FamilyBackupStore::AddFamilyPart(
      {"drawings",
       [] {
         return Result<std::map<std::string, std::string>>(std::map<std::string, std::string>{{"a", "b"}});
       },
       [](const std::map<std::string, std::string>&) { return Result<void>(); }});
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  FamilyBackupStore::RemoveFamilyPart("drawings");
  std::map<std::string, std::string> restored;
  FamilyBackupStore::AddFamilyPart(
      {"words", [] { return Result<std::map<std::string, std::string>>(std::map<std::string, std::string>()); },
       [&](const std::map<std::string, std::string>& files) {
         restored = files;
         return Result<void>();
       }});
  MultiUserController& other = AnotherDevice(store);
  Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, k_passphrase, other);
  ASSERT_TRUE(restore) << restore.error().text();
  EXPECT_EQ(restore.value().Contents().familyFiles.size(), 3u);
  ASSERT_TRUE(restore.value().Apply(other));
  EXPECT_EQ(restored, words);
  FamilyBackupStore::RemoveFamilyPart("words");
}

// A part that cannot take the backup's files of its folder refuses the whole backup in the check,
// before any child is written.
TEST_F(FamilyBackupStoreTest, FamilyFilesThatTheirPartRefusesRefuseTheBackupBeforeAnythingIsWritten) {
  const std::map<std::string, std::string> words{{"list.xml", "not a list"}};
  bool restored = false;
  auto part = [&](bool refusing) {
    FamilyBackupStore::AddFamilyPart({"words", [&] { return Result<std::map<std::string, std::string>>(words); },
                                      [&](const std::map<std::string, std::string>&) {
                                        restored = true;
                                        return Result<void>();
                                      },
                                      [refusing, &words](const std::map<std::string, std::string>& files) {
                                        EXPECT_EQ(files, words);
                                        return refusing ? Result<void>(wb::failure("These words cannot be read."))
                                                        : Result<void>();
                                      }});
  };
  part(false);
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  part(true);
  MultiUserController& other = AnotherDevice(store);
  const auto before = Files();
  Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, k_passphrase, other);
  ASSERT_FALSE(restore);
  EXPECT_EQ(restore.error().message, "These words cannot be read.");
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(restored);
  FamilyBackupStore::RemoveFamilyPart("words");
}

// A restore is whole across the children: a save that fails on the way undoes what was written,
// and when the undoing fails too, the next start writes the restore whole from its note.
TEST_F(FamilyBackupStoreTest, ARestoreThatCannotBeWrittenLeavesNoneOfIt) {
  MultiUserController& store = Family();
  const std::string file = Backup(store);
  const std::string mia = Deciphered("Mia");
  MultiUserController& other = AnotherDevice(store);
  const std::string child1 = Deciphered("Child 1");
  const std::map<std::string, FamilyBackupStore::Choice> replace{{"Child 1", FamilyBackupStore::Choice::Replace}};
  auto untouched = [&](const std::string& when) {
    EXPECT_EQ(other.LoadCreatedUserDataFromAddUser(), std::vector<std::string>{"Child 1"}) << when;
    EXPECT_EQ(Deciphered("Child 1"), child1) << when;
    for (const char* name : {"Mia.xml", "Zoë.xml", "children.wb-change"})
      EXPECT_FALSE(std::filesystem::exists(data() / name)) << name << " " << when;
  };
  // The note, then the three documents, then the list: each save ends with a rename.
  for (int failing = 2; failing <= 5; ++failing) {
    Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, k_passphrase, other);
    ASSERT_TRUE(restore);
    FaultyFileOperations faulty;
    faulty.fail(FaultyFileOperations::Kind::Rename, ENOSPC, failing - 1);
    faulty.after_each([&faulty](size_t) {
      if (faulty.injected_failures() > 0) faulty.heal();
    });
    Result<void> applied = restore.value().Apply(other, replace);
    ASSERT_FALSE(applied) << "rename " << failing;
    EXPECT_NE(applied.error().message.find("space"), std::string::npos) << applied.error().message;
    untouched("after a failed rename " + std::to_string(failing));
  }
  {
    // The disk stays full: nothing can be undone, and the note stays.
    Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, k_passphrase, other);
    ASSERT_TRUE(restore);
    FaultyFileOperations faulty;
    faulty.fail(FaultyFileOperations::Kind::Rename, ENOSPC, 2);
    EXPECT_FALSE(restore.value().Apply(other, replace));
    Stop(other);
  }
  MultiUserController& again = Start();
  std::vector<std::string> listed = again.LoadCreatedUserDataFromAddUser();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Child 1", "Mia", "Zoë"}));
  EXPECT_EQ(Deciphered("Mia"), mia);
  EXPECT_FALSE(std::filesystem::exists(data() / "children.wb-change"));
}

} // namespace
} // namespace wb::test
