// Every save of the app stopped right after each of its file operations, by a kill and by every
// power cut the disk model allows: after each stop every file of the data directory holds one of
// the versions the app wrote (or held before), every document deciphers, and the app starts again
// without finding anything damaged, with a list of children that names exactly the child documents
// on the disk; a child added then under a name the work took away starts afresh.
#include "audio/audio_manager.h"
#include "composition/all_app_classes.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/platform/private_files.h"
#include "engine/runtime/engine.h"
#include "engine/testing/crash_sweep.h"
#include "engine/testing/fake_platform.h"
#include "engine/testing/faulty_file_operations.h"
#include "engine/testing/log_capture.h"
#include "engine/testing/test_pictures.h"
#include "engine/testing/test_sounds.h"
#include "learning/category_controller.h"
#include "profiles/family_backup_store.h"
#include "profiles/multi_user_controller.h"
#include "storage/cipher_key_setting.h"
#include "storage/data_encryptor.h"
#include "storage/family_words.h"
#include "storage/stored_preferences.h"
#include "storage/xml_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>
#include <vector>

namespace wb {
namespace {

// The regular files below a directory by their path in it ("OurWords/index.wbs"), with their bytes.
using Files = std::map<std::string, std::string>;

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string name_in(const std::filesystem::path& directory, const std::filesystem::path& file) {
  return file.lexically_relative(directory).generic_string();
}

Files snapshot(const std::filesystem::path& directory) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    if (entry.is_regular_file()) files[name_in(directory, entry.path())] = read_bytes(entry.path());
  return files;
}

void restore(const std::filesystem::path& directory, const Files& files) {
  std::vector<std::filesystem::path> gone;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    const std::string name = name_in(directory, entry.path());
    const bool holds_a_file = entry.is_directory() && std::any_of(files.begin(), files.end(), [&](const auto& file) {
                                return file.first.starts_with(name + "/");
                              });
    if (!files.contains(name) && !holds_a_file) gone.push_back(entry.path());
  }
  for (const auto& path : gone) std::filesystem::remove_all(path);
  for (const auto& [name, bytes] : files) {
    std::filesystem::create_directories((directory / name).parent_path());
    std::ofstream(directory / name, std::ios::binary | std::ios::trunc) << bytes;
  }
}

bool is_temporary(const std::string& name) { return name.find(k_temporary_file_infix) != std::string::npos; }

// The app on the test's data directory, started as the main scene starts it: a fresh engine, which
// loads the preference file, and the profile store, which reads the key and the documents. Ending
// it ends the engine, which saves the preferences.
class App {
public:
  explicit App(const std::filesystem::path& data) {
    CipherKeySetting::Forget();
    EngineOptions options;
    options.resource_dir = std::filesystem::path(WORDBLOOM_BINARY_DIR) / "resources";
    options.build_list = {"Scenes/Loading", "Scenes/Main"};
    options.data_dir = data;
    options.register_classes = RegisterAllAppClasses;
    m_engine = std::make_unique<Engine>(std::move(options));
    store = &m_engine->world().create_object("MultiUserController").add_component<MultiUserController>();
  }
  MultiUserController* store = nullptr;
  void frames(int n) {
    for (int i = 0; i < n; ++i) m_engine->tick(1.0 / 60.0);
  }

private:
  std::unique_ptr<Engine> m_engine;
};

struct Scenario {
  const char* what;
  // Brings the empty data directory to the state before the work.
  std::function<void(const std::filesystem::path&)> prepare;
  // What the running app does; the app then ends.
  std::function<void(App&)> action;
  // Writes are cut into pieces of at most this many bytes.
  size_t write_limit = 256;
  // Whether every run writes the same bytes. A first start draws a new key each time, so there
  // the files can only be checked for being whole, not against the versions of one run.
  bool same_bytes_each_run = true;
  // A name the work takes away from a child with a record: once the app has started again after
  // a stop, a child added under it (if no child holds it) must start with no record.
  const char* reused_name = nullptr;
  // What must hold on the started app after every stop, beside the list and the documents.
  std::function<void(App&, const std::string& when)> expect_after_start = nullptr;
  // A folder whose files take names drawn afresh in each run (the family's own words): its files
  // are not held to the names of the planning run; expect_after_start judges them.
  const char* fresh_names_below = nullptr;
};

constexpr LocalDateTime k_now{2025, 3, 3, 14, 5, 9};

// Under AddressSanitizer a fork costs many times more (its shadow memory goes with the process), so
// there the same saves are swept with whole writes: that leaves out only the stops between the
// pieces of one write, which the plain build covers.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_whole_writes_only = true;
#else
constexpr bool k_whole_writes_only = false;
#endif

// Two children, Mia current and with a long record (her document is some kilobytes), saved by an
// app that ended.
void two_children(const std::filesystem::path& data) {
  App app(data);
  MultiUserController& store = *app.store;
  store.OnAddNewUser("Mia", true);
  for (int n = 0; n < 50; ++n) store.OnWriteReportData(std::to_string(n) + " + 2", "CommonWords", n % 3);
  for (int n = 0; n < 5; ++n) store.OnWriteStickersData("Sticker" + std::to_string(n), "Book");
  store.OnWriteGiftData("Balloon");
  store.SetCurrentChildValue("isMusicEnabled", "0", true);
}

// As two_children, but last opened two days ago: the next start clears the rewards.
void two_children_two_days_ago(const std::filesystem::path& data) {
  MultiUserController::s_dateTimeSource = [] { return LocalDateTime{2025, 3, 1, 9, 0, 0}; };
  two_children(data);
  MultiUserController::s_dateTimeSource = [] { return k_now; };
}

// The documents of Mia and Child 1 without the list of children, which the next start makes again.
void documents_without_list(const std::filesystem::path& data) {
  two_children(data);
  std::filesystem::remove(data / "UserData.xml");
}

// As two_children, but the app ended an hour ago: the next end writes a new last-opened date.
void two_children_an_hour_ago(const std::filesystem::path& data) {
  MultiUserController::s_dateTimeSource = [] { return LocalDateTime{2025, 3, 3, 13, 5, 9}; };
  two_children(data);
  MultiUserController::s_dateTimeSource = [] { return k_now; };
}

void nothing(const std::filesystem::path&) {}

// Failures recorded so far in the running test.
int failures() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failed;
}

// The test's directories, in memory where the machine has a memory file system: the disk model,
// not the disk, decides what a sync made certain, and thousands of restarts need not wait on a disk.
std::unique_ptr<FakePlatform> platform_in_memory() {
  const char* previous = std::getenv("TMPDIR");
  std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  if (::access("/dev/shm", W_OK | X_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  auto platform = std::make_unique<FakePlatform>();
  if (saved)
    ::setenv("TMPDIR", saved->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  return platform;
}

class CrashPointTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::unsetenv(CipherKeySetting::k_environment_variable);
    AudioService::set_backend(std::make_unique<RecordingAudioBackend>());
    MultiUserController::s_dateTimeSource = [] { return k_now; };
  }
  void TearDown() override {
    MultiUserController::s_dateTimeSource = nullptr;
    AudioService::set_backend(nullptr);
    CipherKeySetting::Forget();
    std::cout << "[ figures ] " << m_kills + m_power_cuts << " crash points (" << m_kills << " kills, " << m_power_cuts
              << " power cuts) after each of " << m_calls << " file operations of " << m_scenarios
              << " save sequences\n";
  }

  std::filesystem::path data() const { return m_platform->directories.data_directory(); }

  void Sweep(const Scenario& scenario) {
    SCOPED_TRACE(scenario.what);
    restore(data(), {});
    scenario.prepare(data());
    const Files before = snapshot(data());
    CrashSweep sweep(k_whole_writes_only ? 0 : scenario.write_limit);
    auto work = [&] {
      App app(data());
      scenario.action(app);
    };
    Result<CrashSweep::Plan> plan = sweep.plan(work);
    ASSERT_TRUE(plan) << plan.error().text();
    ASSERT_GT(plan.value().calls, 0u);
    const Versions versions = VersionsOf(data(), before, snapshot(data()), plan.value());
    for (const CrashSweep::Point& point : plan.value().points) {
      restore(data(), before);
      Result<void> stopped = sweep.stop_at(work, point);
      ASSERT_TRUE(stopped) << stopped.error().text();
      if (!CheckWhole(versions, scenario, point) || !CheckStarts(scenario, point)) return;
    }
    restore(data(), before);
    for (const CrashSweep::Point& point : plan.value().points) ++(point.cut ? m_power_cuts : m_kills);
    m_calls += plan.value().calls;
    ++m_scenarios;
  }

  // Each value of the current child set and saved, in pieces of 64 bytes.
  void SweepValues(std::initializer_list<const char*> values) {
    for (const char* value : values)
      Sweep({value, two_children, [value](App& app) { app.store->SetCurrentChildValue(value, "1", true); }, 64});
  }

  // What each name may hold after a stop (nothing: the name may be missing): what it held before
  // the work, after the whole work, or any version the work wrote to it.
  using Versions = std::map<std::string, std::set<std::optional<std::string>>>;
  static Versions VersionsOf(const std::filesystem::path& data, const Files& before, const Files& after,
                             const CrashSweep::Plan& plan) {
    Versions versions;
    for (const Files* state : {&before, &after})
      for (const auto& [name, bytes] : *state) versions[name];
    for (auto& [name, held] : versions) {
      for (const Files* state : {&before, &after}) {
        auto found = state->find(name);
        held.insert(found == state->end() ? std::nullopt : std::optional(found->second));
      }
    }
    for (const auto& [path, bytes] : plan.versions) {
      const std::string name = name_in(data, path);
      versions[name].insert(bytes);
      // A name the work made and took away again (a note of a change) is missing before it is made.
      if (!before.contains(name)) versions[name].insert(std::nullopt);
    }
    return versions;
  }

  // Every file holds one of its versions (when every run writes the same bytes) and no other file
  // appeared but temporary ones; the key is whole and every document deciphers with it.
  bool CheckWhole(const Versions& versions, const Scenario& scenario, const CrashSweep::Point& point) {
    const int failed_before = failures();
    const Files now = snapshot(data());
    auto fresh_name = [&scenario](const std::string& name) {
      return scenario.fresh_names_below && name.starts_with(std::string(scenario.fresh_names_below) + "/");
    };
    if (scenario.same_bytes_each_run) {
      for (const auto& [name, held_before] : versions) {
        if (is_temporary(name)) continue;
        auto found = now.find(name);
        std::optional<std::string> held = found == now.end() ? std::nullopt : std::optional(found->second);
        EXPECT_TRUE(held_before.contains(held))
            << name << (held ? " holds bytes no save wrote" : " is gone") << " when " << point.describe();
        if (!held_before.contains(held)) return false;
      }
    }
    const std::string key_name(CipherKeySetting::k_key_file_name);
    for (const auto& [name, bytes] : now) {
      EXPECT_TRUE(versions.contains(name) || is_temporary(name) || fresh_name(name))
          << name << " appeared when " << point.describe();
      if (name == key_name) {
        EXPECT_TRUE(DataEncryptor::IsValidKeyText(bytes)) << "the key is damaged when " << point.describe();
      }
      if (!name.ends_with(".xml")) continue;
      EXPECT_TRUE(now.contains(key_name)) << name << " is on the disk without the key when " << point.describe();
      CipherKeySetting::Forget();
      XmlDocument document;
      EXPECT_NO_THROW(document = XMLParser::ParseXML(name, XMLParser::FileLocation::PersistantResource, true))
          << name << " when " << point.describe();
      EXPECT_TRUE(document) << name << " when " << point.describe();
    }
    return failures() == failed_before;
  }

  // The app starts on what the stop left: nothing is found damaged or logged as an error, the
  // current child has its document, and the list of children names exactly the child documents,
  // also once a child was added under the name the work took away, who starts with no record.
  bool CheckStarts(const Scenario& scenario, const CrashSweep::Point& point) {
    const int failed_before = failures();
    FaultyFileOperations quick;
    quick.pretend_syncs();
    LogCapture log;
    {
      App app(data());
      EXPECT_TRUE(app.store->xdoc_currentUser) << point.describe();
      EXPECT_GE(app.store->CheckUsersCount(), 1) << point.describe();
      EXPECT_TRUE(std::filesystem::exists(data() / app.store->currentUser_XML_Name)) << point.describe();
      ExpectListAndDocumentsAgree("at the start after " + point.describe());
      if (scenario.expect_after_start) scenario.expect_after_start(app, point.describe());
      const std::vector<std::string> listed = app.store->LoadCreatedUserDataFromAddUser();
      if (scenario.reused_name && std::find(listed.begin(), listed.end(), scenario.reused_name) == listed.end()) {
        app.store->OnAddNewUser(scenario.reused_name, true);
        EXPECT_EQ(app.store->CurrentActiveChildName, scenario.reused_name) << point.describe();
        for (const char* section : {"ReportData", "StickersData", "GiftsData"})
          EXPECT_FALSE(app.store->getCurrentChildData(section).first_child())
              << "a new " << scenario.reused_name << " has the " << section << " of the old one after "
              << point.describe();
      }
    }
    ExpectListAndDocumentsAgree("once the app ended after " + point.describe());
    for (const LogCapture::Line& line : log.lines())
      EXPECT_LT(line.level, LogLevel::Error) << line.text << " when " << point.describe();
    return failures() == failed_before;
  }

  // The children the stored list names and the stems of the child documents on the disk.
  void ExpectListAndDocumentsAgree(const std::string& when) {
    std::set<std::string> listed;
    std::set<std::string> documents;
    CipherKeySetting::Forget();
    if (XmlDocument users = XMLParser::ParseXML("UserData.xml", XMLParser::FileLocation::PersistantResource, true))
      for (pugi::xml_node entry : users.root().children("StudentName")) listed.insert(entry.attribute("Name").value());
    for (const auto& [name, bytes] : snapshot(data()))
      if (name.ends_with(".xml") && name != "UserData.xml") documents.insert(name.substr(0, name.size() - 4));
    EXPECT_EQ(listed, documents) << "the list of children and the child documents " << when;
  }

  std::unique_ptr<FakePlatform> m_platform = platform_in_memory();
  size_t m_kills = 0;
  size_t m_power_cuts = 0;
  size_t m_calls = 0;
  size_t m_scenarios = 0;
};

// The per-child values, in two halves so that the halves can run side by side.
TEST_F(CrashPointTest, SavesOfTheSwitchesLeaveTheChildsDocumentWhole) {
  SweepValues({"isMusicEnabled", "isSoundEnabled", "isReportGenerate", "isMoreApps"});
}

TEST_F(CrashPointTest, SavesOfTheParentsOptionsLeaveTheChildsDocumentWhole) {
  SweepValues({"isEnableSkip", "isVerbalPraise", "ModeLevelOptions", "ModeLearnTill"});
}

TEST_F(CrashPointTest, ProgressSavesLeaveTheChildsDocumentWhole) {
  const Scenario scenarios[] = {
      {"a report row", two_children, [](App& app) { app.store->OnWriteReportData("3 + 1", "CommonWords", 2); }, 128},
      {"a sticker", two_children, [](App& app) { app.store->OnWriteStickersData("Star", "Book"); }, 128},
      {"a stamp", two_children, [](App& app) { app.store->OnWriteStampData("Moon", "Book"); }, 128},
      {"a gift", two_children, [](App& app) { app.store->OnWriteGiftData("Kite"); }, 128},
      {"the rewards cleared at the start after two days", two_children_two_days_ago, [](App& app) { app.frames(60); },
       128},
  };
  for (const Scenario& scenario : scenarios) Sweep(scenario);
}

TEST_F(CrashPointTest, ChangesOfTheListOfChildrenLeaveWholeDocuments) {
  const Scenario scenarios[] = {
      {"a child added and made current", two_children, [](App& app) { app.store->OnAddNewUser("Noah", true); }, 64},
      {"a child added", two_children, [](App& app) { app.store->OnAddNewUser("Noah", false); }, 64},
      {"the current child renamed", two_children, [](App& app) { app.store->OnEditUserDetails("Mila", "Mia"); }, 64,
       true, "Mia"},
      {"another child renamed", two_children, [](App& app) { app.store->OnEditUserDetails("Chloe", "Child 1"); }, 64},
      {"the current child deleted", two_children, [](App& app) { app.store->OnDeleteXml("Mia"); }, 64, true, "Mia"},
      {"another child deleted", two_children, [](App& app) { app.store->OnDeleteXml("Child 1"); }, 64},
      {"another child made current", two_children, [](App& app) { app.store->SetCurrentActiveChild("Child 1", true); },
       64},
      {"the list of children made again at the start", documents_without_list, [](App&) {}, 64},
  };
  for (const Scenario& scenario : scenarios) Sweep(scenario);
}

// A backup of Mia and Leo restored onto two_children: Mia is present, Leo is not. The file is made
// once, before the sweep (with cheap key derivation), so every run restores the same bytes. After
// every stop the restore is whole: Leo is there exactly when the backup's Mia is (as Mia 2, or in
// Mia's document).
TEST_F(CrashPointTest, ARestoredBackupLeavesWholeDocuments) {
  const std::string mia = "<?xml version=\"1.0\"?>\n<Child><Values isMusicEnabled=\"1\" /></Child>\n";
  const std::string leo = "<?xml version=\"1.0\"?>\n<Child><Values isSoundEnabled=\"0\" /></Child>\n";
  Result<std::string> file = FamilyBackup::Seal({"0.1.0", "2025-03-03 14:05:09", {{"Mia", mia}, {"Leo", leo}}},
                                                "crash point backup", KdfParameters::CheapForTestsOnly());
  ASSERT_TRUE(file);
  auto restored = [file = file.value()](FamilyBackupStore::Choice choice) {
    return [file, choice](App& app) {
      Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, "crash point backup", *app.store);
      ASSERT_TRUE(restore) << restore.error().text();
      EXPECT_TRUE(restore.value().Apply(*app.store, {{"Mia", choice}}));
      EXPECT_TRUE(app.store->IsStudentAddAlready("Leo"));
    };
  };
  auto backups_mia = [](const std::string& name) {
    XmlDocument document = XMLParser::ParseXML(name + ".xml", XMLParser::FileLocation::PersistantResource, true);
    return document && document.root().child("Values");
  };
  auto whole_as_mia_2 = [backups_mia](App& app, const std::string& when) {
    EXPECT_EQ(app.store->IsStudentAddAlready("Leo"), app.store->IsStudentAddAlready("Mia 2")) << when;
    if (app.store->IsStudentAddAlready("Mia 2")) {
      EXPECT_TRUE(backups_mia("Mia 2")) << when;
    }
    EXPECT_FALSE(backups_mia("Mia")) << when;
  };
  auto whole_over_mia = [backups_mia](App& app, const std::string& when) {
    EXPECT_EQ(app.store->IsStudentAddAlready("Leo"), backups_mia("Mia")) << when;
  };
  const Scenario scenarios[] = {
      {"a backup restored, Mia as Mia 2", two_children, restored(FamilyBackupStore::Choice::Rename), 256, true, nullptr,
       whole_as_mia_2},
      {"a backup restored over the current Mia", two_children, restored(FamilyBackupStore::Choice::Replace), 256, true,
       nullptr, whole_over_mia},
  };
  for (const Scenario& scenario : scenarios) Sweep(scenario);
}

wb::Picture one_pixel(std::uint8_t shade) { return *wb::Picture::from_png("test", test::one_pixel_png(shade)); }

FamilyWords& our_words() { return CategoryController::Instance()->OurWords(); }

// As two_children, with a photo of the family's own for "Dog" (one pixel of shade 1).
void two_children_and_a_photo_for_dog(const std::filesystem::path& data) {
  two_children(data);
  App app(data);
  ASSERT_TRUE(our_words().SetPicture("Domestic Animals", "Dog", one_pixel(1)));
}

// The family's words as the started app reads them: nothing of them set aside, and `holds` true.
std::function<void(App&, const std::string&)> words_whole(std::function<bool(FamilyWords&)> holds) {
  return [holds](App&, const std::string& when) {
    FamilyWords& words = our_words();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(words.Folder(), ec))
      EXPECT_EQ(entry.path().filename().string().find(FamilyWords::k_damaged_suffix), std::string::npos)
          << entry.path().filename().string() << " set aside when " << when;
    std::string listed;
    for (const FamilyWords::Word& word : words.Words())
      listed += " " + word.name + " (" + word.picture + ", " + word.voice + ")";
    EXPECT_TRUE(holds(words)) << "the family's words when " << when << ":" << listed;
  };
}

bool dog_shows(FamilyWords& words, std::initializer_list<std::uint8_t> shades) {
  std::optional<wb::Picture> dog = words.PictureOf("Dog");
  if (!dog) return false;
  for (std::uint8_t shade : shades)
    if (dog->bytes() == one_pixel(shade).bytes()) return true;
  return false;
}

// Each change of the family's own words, and their restore from a backup: the words read back as
// before the change or after it, never damaged. Their files are sealed with fresh nonces under
// names drawn afresh, so a run's bytes are checked by reading them.
TEST_F(CrashPointTest, ChangesOfTheFamilysWordsLeaveTheOldWordsOrTheNew) {
  // The words' keeper opens the shipped bundles beside them.
  m_platform->directories.set_content_directory(std::filesystem::path(WORDBLOOM_BINARY_DIR) / "content");
  const std::vector<std::uint8_t> ogg = test::vorbis_bytes(test::TestSound{0.3});
  const std::vector<std::uint8_t> backed_up_dog = one_pixel(3).bytes();
  Result<std::string> backup = FamilyBackup::Seal(
      {"0.1.0",
       "2025-03-03 14:05:09",
       {},
       {{"OurWords/index.xml", "<OurWords><Word category=\"Domestic Animals\" name=\"Dog\" picture=\"0.png\"/>"
                               "<Word category=\"Our words\" name=\"Grandma\"/></OurWords>"},
        {"OurWords/0.png", std::string(backed_up_dog.begin(), backed_up_dog.end())}}},
      "crash point backup", KdfParameters::CheapForTestsOnly());
  ASSERT_TRUE(backup);
  const Scenario scenarios[] = {
      {"a photo given to a word", two_children_and_a_photo_for_dog,
       [](App&) { EXPECT_TRUE(our_words().SetPicture("Domestic Animals", "Dog", one_pixel(2))); }, 512, false, nullptr,
       words_whole([](FamilyWords& words) {
         return dog_shows(words, {1, 2});
       }),
       FamilyWords::k_folder},
      {"a voice given to a word", two_children_and_a_photo_for_dog,
       [&ogg](App&) { EXPECT_TRUE(our_words().SetVoice("Domestic Animals", "Dog", ogg)); }, 4096, false, nullptr,
       words_whole([](FamilyWords& words) { return dog_shows(words, {1}); }), FamilyWords::k_folder},
      {"a new word", two_children_and_a_photo_for_dog, [](App&) { EXPECT_TRUE(our_words().AddWord("Grandma")); }, 512,
       false, nullptr, words_whole([](FamilyWords& words) { return dog_shows(words, {1}); }), FamilyWords::k_folder},
      {"a word reset", two_children_and_a_photo_for_dog, [](App&) { EXPECT_TRUE(our_words().Reset("Dog")); }, 512,
       false, nullptr, words_whole([](FamilyWords& words) { return words.Words().empty() || dog_shows(words, {1}); }),
       FamilyWords::k_folder},
      {"the family's words restored from a backup", two_children_and_a_photo_for_dog,
       [file = backup.value()](App& app) {
         (void)our_words();
         Result<FamilyBackupStore::Restore> restore = FamilyBackupStore::Check(file, "crash point backup", *app.store);
         ASSERT_TRUE(restore) << restore.error().text();
         EXPECT_TRUE(restore.value().Apply(*app.store));
       },
       512, false, nullptr, words_whole([](FamilyWords& words) {
         // Grandma comes with the backup's picture of Dog, in one index.
         return words.Find("Grandma") ? dog_shows(words, {3}) : dog_shows(words, {1});
       }),
       FamilyWords::k_folder},
  };
  for (const Scenario& scenario : scenarios) Sweep(scenario);
}

TEST_F(CrashPointTest, SoundSwitchesLeaveThePreferencesAndTheDocumentWhole) {
  const Scenario scenarios[] = {
      {"the music switch", two_children, [](App&) { AudioManager::Instance()->SetMusicStatus(false); }, 128},
      {"the sound switch", two_children, [](App&) { AudioManager::Instance()->SetSoundStatus(false); }, 128},
  };
  for (const Scenario& scenario : scenarios) Sweep(scenario);
}

TEST_F(CrashPointTest, SavesOfThePreferencesAndTheKeyLeaveWholeFiles) {
  const Scenario scenarios[] = {
      {"the child picked in the switcher, saved at once", two_children,
       [](App&) {
         StoredPreferences::Set(StoredPreferences::SelectChildName, "Child 1");
         StoredPreferences::Save();
       },
       16},
      {"the end of the app, which saves the preferences", two_children_an_hour_ago, [](App&) {}, 16},
      {"the first start: the key, the list of children and the first child", nothing, [](App&) {}, 16, false},
  };
  for (const Scenario& scenario : scenarios) Sweep(scenario);
}

} // namespace
} // namespace wb
