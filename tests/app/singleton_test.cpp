/*
 * Checks how controllers with a shared Instance() are found, recorded, named and made.
 * GameUIController uses the base creation step, which renames its object and removes a second
 * copy, while StackManager has its own step and does neither. Most tests build a detached tree and
 * then adopt it, so the creation steps run in tree order at a known moment. Instance() returns the
 * recorded controller, else searches the scene, and makes a new one when the search finds none.
 */
#include "app/game_ui_controller.h"
#include "navigation/stack_manager.h"
#include "tests/support/app_world.h"
#include "tests/support/probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using wb::test::AppWorld;
using wb::test::Probe;

namespace {

struct SingletonTest : ::testing::Test {
  // The journal outlives the world, whose last steps still write to it.
  std::vector<std::string> journal;
  // Declared after the journal and so destroyed first, which keeps the journal valid for probes
  // that write while the world is torn down.
  AppWorld app;

  // A tree outside the scene, so that every creation step runs when it is adopted, in order.
  std::unique_ptr<wb::Object> tree() { return app.world().create_detached("Scene"); }
  wb::Object& child(wb::Object& parent, std::string name) {
    return parent.add_child(app.world().create_detached(std::move(name)));
  }
};

} // namespace

TEST_F(SingletonTest, InstanceAskedBeforeTheCreationStepFindsTheSceneCopyWhichThenStays) {
  auto scene = tree();
  GameUIController* seen = nullptr;
  // Placed ahead of the controller in the tree, so its hook asks for the instance before the
  // controller's own creation step has run.
  auto& early = child(*scene, "Early").add_component<Probe>(journal, "early");
  early.on_create_hook = [&](Probe&) { seen = GameUIController::Instance(); };
  auto& ui = child(*scene, "Shared UI").add_component<GameUIController>();
  app.world().adopt(std::move(scene));

  EXPECT_EQ(seen, &ui) << "found by the scene search";
  EXPECT_EQ(GameUIController::Instance(), &ui);
  EXPECT_FALSE(ui.object().is_destroyed()) << "its own creation step keeps it: it is the recorded one";
  EXPECT_EQ(ui.object().name(), "GameUIController");
}

TEST_F(SingletonTest, ASecondCopyRemovesItsWholeObject) {
  auto scene = tree();
  auto& first = child(*scene, "A").add_component<GameUIController>();
  wb::Object& second_object = child(*scene, "B");
  second_object.add_component<GameUIController>();
  child(second_object, "Inside");
  app.world().adopt(std::move(scene));

  EXPECT_EQ(GameUIController::Instance(), &first);
  // The mark is set during adoption; the frame that follows lets the removal finish before the
  // child is looked up.
  EXPECT_TRUE(second_object.is_destroyed());
  app.frames(1);
  EXPECT_EQ(app.world().find("Scene/GameUIController/Inside"), nullptr);
}

TEST_F(SingletonTest, ControllersWithTheirOwnCreationStepKeepTheirNamesAndTheirCopies) {
  auto scene = tree();
  auto& first = child(*scene, "Screens").add_component<StackManager>();
  auto& second = child(*scene, "More Screens").add_component<StackManager>();
  app.world().adopt(std::move(scene));

  EXPECT_EQ(first.object().name(), "Screens");
  EXPECT_FALSE(second.object().is_destroyed());
  // Nothing asked for the instance during adoption, so this call does the search, and the first of
  // the two live copies wins.
  EXPECT_EQ(StackManager::Instance(), &first) << "recorded when first asked: the first in scene order";
}

TEST_F(SingletonTest, InstanceWithNoControllerMakesOneOnANewObject) {
  GameUIController* made = GameUIController::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "GameUIController") << "named after its class by the base step";
  EXPECT_FALSE(made->UICanvas) << "no scene references";
  EXPECT_EQ(GameUIController::Instance(), made);

  // The recorded pointer now refers to a destroyed object, so the next call must make another
  // controller and not return the old one.
  app.world().destroy(made->object());
  GameUIController* again = GameUIController::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, made) << "a destroyed instance counts as absent";
}

TEST_F(SingletonTest, GetComponentNameTakesThePartInParentheses) {
  struct Case {
    const char* object_name;
    const char* expected;
  };
  // The name is the text inside the first pair of parentheses: "a(b)c(d)" gives "b", not "d".
  // Without parentheses the class name is used, but an empty pair gives an empty name and does not
  // fall back to the class.
  for (const Case& c :
       {Case{"Plain", "GameUIController"}, Case{"UI (Shared)", "Shared"}, Case{"a(b)c(d)", "b"}, Case{"()", ""}}) {
    auto& ui = app.world().create_object("holder").add_component<GameUIController>();
    // Set after the component is added, because the base creation step has by then renamed the
    // holder object.
    ui.object().set_name(c.object_name);
    EXPECT_EQ(ui.GetComponentName(), c.expected) << c.object_name;
    // A copy still alive would make the next case's controller a second one, whose creation step
    // removes its own object.
    app.world().destroy(ui.object());
  }
}

TEST_F(SingletonTest, TheBaseCreationStepNamesTheObjectByGetComponentName) {
  auto scene = tree();
  // The parentheses in the scene name decide the final name, so the object ends up as "Shared UI"
  // and not under its class name.
  auto& ui = child(*scene, "Controllers (Shared UI)").add_component<GameUIController>();
  app.world().adopt(std::move(scene));
  EXPECT_EQ(ui.object().name(), "Shared UI");
}
