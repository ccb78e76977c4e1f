/*
 * Builds a whole Engine on a scratch folder and checks what it wires together and when it writes
 * preferences to disk. Dirs is declared before the engine in each test, so the engine is destroyed
 * first and its last save still finds the folder. Saved values are read back through a second
 * PreferenceStore, which sees the disk and not the engine's memory.
 */
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace wb;

namespace {

// A scratch resource folder and data directory, removed afterwards.
struct Dirs {
  // The test's name keeps the tests' folders apart. There is no current test outside a running
  // one, so a Dirs must be created inside a test body.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("wb-engine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Dirs() {
    // Clears what a run that stopped before its destructor may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "res/Scenes");
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "res/Scenes/First.xml") << "<Object name=\"First\"><Object name=\"Inside\"/></Object>";
  }
  ~Dirs() { std::filesystem::remove_all(root); }
  EngineOptions options() const { return {root / "res", {"Scenes/First"}, root / "data", {1136, 640}, nullptr}; }
};

} // namespace

TEST(Engine, WiresTheWorldScenesAndCurrent) {
  Dirs dirs;
  Engine engine(dirs.options());
  EXPECT_EQ(Engine::current(), &engine);
  EXPECT_EQ(World::current(), &engine.world());
  // Index 0 picks Scenes/First from the list in options(), which is the First.xml written by Dirs.
  ASSERT_TRUE(engine.scenes().load_scene(0));
  EXPECT_NE(engine.world().find("First/Inside"), nullptr);
  EXPECT_NE(engine.classes().find("Image"), nullptr) << "engine classes are registered";
  EXPECT_EQ(EventSystem::of(engine.world()), &engine.input());
}

TEST(Engine, PreferencesAreSavedOnPauseAndAtTheEnd) {
  Dirs dirs;
  {
    Engine engine(dirs.options());
    engine.preferences().set_int("a", 7);
    engine.set_paused(true);
    PreferenceStore reread(dirs.root / "data");
    EXPECT_EQ(reread.get_int("a", 0), 7) << "saved on pause";
    engine.set_paused(false);
    // Set after the save on pause, so only the engine's end can bring this value to disk.
    engine.preferences().set_int("b", 9);
  }
  PreferenceStore reread(dirs.root / "data");
  EXPECT_EQ(reread.get_int("b", 0), 9) << "saved when the engine ends";
  EXPECT_EQ(Engine::current(), nullptr);
}

// A window saves after each frame: a change is on disk by the next call, with no pause; a save that
// failed is not tried again every frame, only at the next change.
TEST(Engine, ChangedPreferencesAreSavedOnceAfterEachChange) {
  Dirs dirs;
  Engine engine(dirs.options());
  const std::filesystem::path file = dirs.root / "data" / PreferenceStore::k_file_name;
  engine.save_changed_preferences();
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
  engine.preferences().set_int("a", 7);
  engine.save_changed_preferences();
  EXPECT_EQ(PreferenceStore(dirs.root / "data").get_int("a", 0), 7);

  // Without its folder the next save fails. The folder is then put back, so a second try would
  // succeed and leave a file: finding none shows that no try was made.
  std::filesystem::remove_all(dirs.root / "data");
  engine.preferences().set_int("a", 8);
  engine.save_changed_preferences();
  std::filesystem::create_directories(dirs.root / "data");
  engine.save_changed_preferences();
  EXPECT_FALSE(std::filesystem::exists(file)) << "the failed save waits for the next change";
  engine.preferences().set_int("b", 9);
  engine.save_changed_preferences();
  PreferenceStore reread(dirs.root / "data");
  // The change to b also writes the 8 whose own save had failed: it was kept in memory meanwhile.
  EXPECT_EQ(reread.get_int("a", 0), 8);
  EXPECT_EQ(reread.get_int("b", 0), 9);
}
