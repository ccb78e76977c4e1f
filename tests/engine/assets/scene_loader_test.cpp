/*
 * Exercises the switch from one scene to another, both at once and deferred to a later frame. The
 * fixture writes three scene files and points StepJournal at its own vector, so those components
 * record the order in which they are created, enabled, started and torn down. World ticks drive
 * the deferred loads, and the tests compare the journal, the operation's progress and the active
 * scene around them.
 */
#include "tests/engine/assets/template_fixture.h"

#include "engine/assets/scene_loader.h"

namespace wb::test {
namespace {

class SceneLoaderTest : public TemplateTest {
protected:
  void SetUp() override {
    StepJournal::s_journal = &journal;
    write("Scenes/Loading.xml", R"(<Object name="Loading"><StepJournal label="loading"/></Object>)");
    write("Scenes/Main.xml", R"(<Object name="Main"><StepJournal label="main"/>
      <Object name="Canvas"><StepJournal label="canvas"/></Object></Object>)");
    write("Scenes/Broken.xml", R"(<Object name="Broken"><Nothing/></Object>)");
  }
  // The world belongs to the base fixture and outlives the journal vector declared here, so the
  // pointer must be cleared before components left in the world are destroyed.
  void TearDown() override { StepJournal::s_journal = nullptr; }

  std::vector<std::string> journal;
  SceneLoader scenes{world, loader, {"Scenes/Loading", "Scenes/Main", "Scenes/Broken"}};
};

TEST_F(SceneLoaderTest, TheFirstSceneLoadsAtOnce) {
  auto loaded = scenes.load_scene(0);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded.value()->name(), "Loading");
  EXPECT_EQ(scenes.active_scene(), 0u);
  EXPECT_EQ(journal, (std::vector<std::string>{"loading.create", "loading.enable"}));
}

TEST_F(SceneLoaderTest, AnAsynchronousLoadReplacesTheSceneOnALaterFrame) {
  ASSERT_TRUE(scenes.load_scene(0));
  // This tick uses up the start step of the loading scene, so the journal cleared below later
  // shows the swap alone.
  world.tick(0.016);
  journal.clear();

  auto op = scenes.load_scene_async(1);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(op->progress(), 0.9f);
  EXPECT_TRUE(journal.empty());
  EXPECT_NE(world.find("Loading"), nullptr);

  world.tick(0.016);
  EXPECT_TRUE(op->is_done());
  EXPECT_EQ(op->progress(), 1.0f);
  // The old scene is gone before the new one is built, and a parent is created and enabled before
  // its child; the start steps wait for the next tick.
  EXPECT_EQ(journal, (std::vector<std::string>{"loading.disable", "loading.destroy", "main.create", "main.enable",
                                               "canvas.create", "canvas.enable"}));
  EXPECT_EQ(world.find("Loading"), nullptr);
  EXPECT_EQ(world.find("Main/Canvas"), scenes.scene_root()->find_child("Canvas"));
  EXPECT_EQ(scenes.active_scene(), 1u);

  journal.clear();
  world.tick(0.016);
  EXPECT_EQ(journal, (std::vector<std::string>{"main.start", "canvas.start"}));
}

// The first scene's own first-frame step asks for the next scene, as a loading screen does.
class LoadOnStart : public Registered<LoadOnStart> {
public:
  static inline SceneLoader* s_scenes = nullptr;
  static inline std::shared_ptr<const SceneLoadOperation> s_op;
  static inline uint64_t s_frame = 0;

protected:
  void on_start() override {
    s_op = s_scenes->load_scene_async(1);
    s_frame = world().clock().frame_count();
  }
};

TEST_F(SceneLoaderTest, ALoadAskedForDuringAFrameCompletesOnTheNextOne) {
  registry.add<LoadOnStart>("LoadOnStart");
  write("Scenes/Loading.xml", R"(<Object name="Loading"><LoadOnStart/></Object>)");
  LoadOnStart::s_scenes = &scenes;
  ASSERT_TRUE(scenes.load_scene(0));
  world.tick(0.016);
  ASSERT_TRUE(LoadOnStart::s_op);
  EXPECT_FALSE(LoadOnStart::s_op->is_done()) << "not within the frame that asked";
  world.tick(0.016);
  EXPECT_TRUE(LoadOnStart::s_op->is_done());
  // A request made in frame n is complete once the count is n + 1.
  EXPECT_EQ(world.clock().frame_count(), LoadOnStart::s_frame + 1);
  EXPECT_NE(world.find("Main"), nullptr);
  // The static pointer would keep the operation alive beyond this test.
  LoadOnStart::s_op.reset();
}

TEST_F(SceneLoaderTest, AFailedLoadKeepsTheCurrentScene) {
  ASSERT_TRUE(scenes.load_scene(0));
  // Index 2 names a file with an unknown class, and index 7 lies beyond the list of three; both
  // operations finish, with an error.
  for (size_t index : {size_t{2}, size_t{7}}) {
    auto op = scenes.load_scene_async(index);
    world.tick(0.016);
    EXPECT_TRUE(op->is_done());
    ASSERT_TRUE(op->error()) << index;
    EXPECT_NE(world.find("Loading"), nullptr);
  }
  EXPECT_EQ(scenes.load_scene(2).error().text(), "Scenes/Broken.xml:1: unknown class 'Nothing'");
  EXPECT_EQ(scenes.active_scene(), 0u);
}

} // namespace
} // namespace wb::test
