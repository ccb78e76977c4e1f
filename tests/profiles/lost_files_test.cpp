#include "engine/testing/log_capture.h"
#include "tests/profiles/profile_fixture.h"

#include <functional>
#include <sys/stat.h>

using wb::test::ProfileTest;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// What can stand where one of the store's files belongs instead of a file.
struct Kind {
  const char* what;
  std::function<void(const fs::path& at)> make;
  bool (*is)(const fs::path& at);
};

const Kind k_kinds[] = {
    {"directory", [](const fs::path& at) { fs::create_directory(at); },
     [](const fs::path& at) { return fs::is_directory(fs::symlink_status(at)); }},
    {"FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
     [](const fs::path& at) { return fs::is_fifo(fs::symlink_status(at)); }},
    {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
     [](const fs::path& at) { return fs::is_symlink(fs::symlink_status(at)); }},
};

struct LostFilesTest : ProfileTest {
  // The app starting again: the store is made anew and the key taken afresh.
  MultiUserController& StartAgain() {
    CipherKeySetting::Forget();
    return Start();
  }
  void Clear() {
    for (const auto& entry : fs::directory_iterator(data())) fs::remove_all(entry.path());
  }
};

} // namespace

// A start on such an entry neither hangs nor fails every save: the entry is kept as an unreadable
// file would be, and the children added afterwards are there at the next start.
TEST_F(LostFilesTest, AnEntryThatIsNoFileIsKeptAsideAndTheStoreGoesOn) {
  const std::string key(CipherKeySetting::k_key_file_name);
  for (const std::string& file : {std::string("UserData.xml"), std::string("Child 1.xml"), key}) {
    for (const Kind& kind : k_kinds) {
      SCOPED_TRACE(file + " is a " + kind.what);
      Clear();
      kind.make(data() / file);
      MultiUserController* store = &StartAgain();
      EXPECT_TRUE(kind.is(data() / (file + ".corrupt")));
      store->OnAddNewUser("Mia", true);
      Stop(*store);
      store = &StartAgain();
      EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia"}));
      EXPECT_EQ(store->CurrentActiveChildName, "Mia");
      EXPECT_TRUE(Stored("Child 1.xml"));
      Stop(*store);
    }
  }
}

// A parent's view of a damaged key: the app starts afresh with the default child, and once the key
// is put where the log says, every child is back with its values.
TEST_F(LostFilesTest, RestoringADamagedKeyBringsEveryChildBack) {
  const std::string key_name(CipherKeySetting::k_key_file_name);
  MultiUserController* store = &StartAgain();
  store->OnAddNewUser("Mia", true);
  store->SetCurrentChildValue("isMusicEnabled", "1", true);
  store->OnAddNewUser("Leo", true);
  Stop(*store);
  const std::string key = read(key_name);
  write(key_name, key + "7");

  wb::LogCapture log;
  store = &StartAgain();
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (Names{"Child 1"}));
  EXPECT_EQ(store->CurrentActiveChildName, "Child 1");
  EXPECT_TRUE(log.contains((data() / "lost-key-1" / key_name).string(), wb::LogLevel::Error));
  for (const char* name : {"UserData.xml.corrupt", "Mia.xml.corrupt", "Leo.xml.corrupt"})
    EXPECT_FALSE(exists(name)) << name << ": no document is read with the new key";
  Stop(*store);

  write("lost-key-1/" + key_name, key);
  store = &StartAgain();
  EXPECT_EQ(store->LoadCreatedUserDataFromAddUser(), (Names{"Child 1", "Mia", "Leo"}));
  store->SetCurrentActiveChild("Mia", true);
  EXPECT_EQ(store->GetCurrentChildValueInt("isMusicEnabled"), 1);
  EXPECT_EQ(read(key_name), key);
  Stop(*store);
}
