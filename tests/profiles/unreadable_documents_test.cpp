/*
 * Feeds the store damaged files and checks that the damaged bytes are set aside under a .corrupt
 * name before a new document takes the old one's place. The k_damages table supplies the damage,
 * and the tests apply it to the list of children and to one child's document, at start-up or while
 * the app runs. The last test is the opposite case: without a usable key a document cannot be
 * judged damaged, so nothing may be moved or written.
 */
#include "engine/testing/log_capture.h"
#include "storage/data_encryptor.h"
#include "tests/profiles/profile_fixture.h"
#include "tests/support/nested_xml.h"

using wb::test::ProfileTest;
using Names = std::vector<std::string>;

namespace {

// Ways a stored document can be unreadable, each made from the good file's bytes.
struct Damage {
  const char* what;
  // Gets the stored, encrypted bytes; several entries ignore them. The one cut short keeps half,
  // rounded down to whole groups of four Base64 characters: 110 characters give 55, then 52. The
  // text thus still splits into full groups and has merely lost its end.
  std::string (*make)(const std::string& good);
};

// A document of 100,000 levels: written back indented, it would need some ten gigabytes.
std::string nested_100000_deep(const std::string&) {
  // Encrypted with the key in use, so that the nesting and not the decryption is what makes it
  // unreadable.
  return DataEncryptor::Encrypt("<Root>" + wb::test::nested_xml(100'000) + "</Root>");
}

// The first two are made with the key of the last start, before "another key" replaces it.
const Damage k_damages[] = {
    {"nested 100,000 deep", nested_100000_deep},
    {"larger than any document", [](const std::string&) { return std::string(6 * 1024 * 1024, 'A'); }},
    {"cut short", [](const std::string& good) { return good.substr(0, good.size() / 2 / 4 * 4); }},
    {"another key",
     [](const std::string&) {
       // The document itself is well formed, but the next start works with its own key and cannot
       // decrypt it.
       DataEncryptor::SetKeyText("55555555555555555555555555555555");
       return DataEncryptor::Encrypt("<UserData />");
     }},
    {"neither Base64 nor XML", [](const std::string&) { return std::string("<<< not a document"); }},
    {"empty", [](const std::string&) { return std::string(); }},
};

} // namespace

TEST_F(ProfileTest, AnUnreadableAllChildrenDocumentIsKeptAsideAndMadeAgain) {
  for (const Damage& d : k_damages) {
    MultiUserController* store = &Start();
    store->OnAddNewUser("Mia", true);
    Stop(*store);
    std::string damaged = d.make(read("UserData.xml"));
    write("UserData.xml", damaged);
    // Without this the second round's file would be kept under a numbered name and the check below
    // would read the first round's bytes.
    std::filesystem::remove(data() / "UserData.xml.corrupt");
    wb::LogCapture log;
    store = &Start();
    EXPECT_EQ(read("UserData.xml.corrupt"), damaged) << d.what << ": the damaged file is kept as it was";
    // Mia is no longer in any readable list; she is found again through her own file.
    EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"})) << d.what << ": listed again";
    EXPECT_TRUE(Stored("UserData.xml")) << d.what;
    EXPECT_TRUE(exists("Mia.xml")) << d.what << ": other children's files stay";
    EXPECT_TRUE(log.contains("UserData.xml", wb::LogLevel::Error)) << d.what;
    // Removes Mia so that the next round can add her as a new child.
    store->OnDeleteXml("Mia");
    Stop(*store);
  }
}

TEST_F(ProfileTest, AnUnreadableChildDocumentIsKeptAsideWhenItIsRead) {
  MultiUserController* store = &Start();
  store->OnAddNewUser("Mia", true);
  store->OnWriteGiftData("kite");
  // These are raw encrypted bytes, taken while the document is intact, and each round damages a
  // copy of them.
  std::string good = read("Mia.xml");
  Stop(*store);
  int round = 0;
  for (const Damage& d : k_damages) {
    std::string damaged = d.make(good);
    write("Mia.xml", damaged);
    store = &Start();
    // Earlier files are left in place here, so the names count up. In the first round the test
    // sees 0 and adds nothing; in the second, round is already 2 when its number is used, giving
    // -2.
    std::string aside = "Mia.xml.corrupt" + (round++ == 0 ? std::string() : "-" + std::to_string(round));
    EXPECT_EQ(read(aside), damaged) << d.what;
    EXPECT_EQ(store->CurrentActiveChildName, "Child 1") << d.what << ": start-up falls back to the default child";
    // Selecting Mia now makes her document again from the template.
    store->SetCurrentActiveChild("Mia", true);
    // Mia is current again at this point, which is what makes the next round's start read her
    // file.
    EXPECT_EQ(XMLParser::ToText(*Stored("Mia.xml")), TemplateText(MultiUserController::k_child_template)) << d.what;
    Stop(*store);
  }
}

TEST_F(ProfileTest, AnUnreadableFileMetWhileSelectingIsKeptAside) {
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.SetCurrentActiveChild("Child 1", true);
  // The file goes bad while the store is running, so the start-up checks have already passed and
  // the selection itself must deal with it.
  write("Mia.xml", "<<< not a document");
  store.SetCurrentActiveChild("Mia", true);
  EXPECT_EQ(read("Mia.xml.corrupt"), "<<< not a document");
  EXPECT_TRUE(Stored("Mia.xml"));
  EXPECT_EQ(store.GetCurrentChildValueInt("isMusicEnabled"), 0);
}

TEST_F(ProfileTest, WithoutAKeyNoDocumentIsTouched) {
  Stop(Start());
  // Raw bytes can be compared without a key.
  std::string users = read("UserData.xml");
  std::string child = read("Child 1.xml");
  saves.clear();
  ::setenv(CipherKeySetting::k_environment_variable, (data() / "missing.key").c_str(), 1);
  // The setting names a file that does not exist, so this start has no key. The calls that follow
  // must leave the disk alone.
  MultiUserController& store = Start();
  store.OnAddNewUser("Mia", true);
  store.SetCurrentChildValue("isMusicEnabled", "1", true);
  ::unsetenv(CipherKeySetting::k_environment_variable);
  EXPECT_EQ(read("UserData.xml"), users);
  EXPECT_EQ(read("Child 1.xml"), child);
  EXPECT_FALSE(exists("UserData.xml.corrupt"));
  EXPECT_FALSE(exists("Child 1.xml.corrupt"));
  EXPECT_FALSE(exists("Mia.xml"));
  EXPECT_TRUE(saves.empty());
}
