/*
 * Writes a keypad prefab as XML, with a picture, into the fixture's folder, instantiates it
 * through the loader and checks the resulting object tree. Instantiating gives a detached tree,
 * which the world then adopts. The tests follow fields, references and bindings from the XML text
 * into the live components, and then clone a copy. Later ones look at what the loader and the
 * folder keep cached, and at the moment when components run their creation steps.
 */
#include "tests/engine/assets/template_fixture.h"

#include <filesystem>

namespace wb::test {
namespace {

// A keypad popup: references into the tree, bindings with self, value and constants.
constexpr const char* k_keypad = R"xml(<Object name="Keypad">
  <KeypadScript panel="Panel" okButton="Panel/Ok" title="Enter the numbers" digits="3" backdrop="ui/backdrop"/>
  <Object name="Panel" position="0 120 0" scale="2 2 1">
    <Object name="Key_4"><TapControl onClick="KeypadScript.pressKey(self)"/></Object>
    <Object name="Key_7"><TapControl onClick="KeypadScript.pressKey(self); KeypadScript.setDigits(7)"/></Object>
    <Object name="Ok"><TapControl onClick="KeypadScript.close()" interactable="false"/></Object>
    <Object name="Sound"><TapControl onValueChanged="KeypadScript.setSound(value)"/></Object>
  </Object>
  <Object name="Hidden" active="false"><TapControl/></Object>
</Object>
)xml";

class TemplateInstantiateTest : public TemplateTest {
protected:
  void SetUp() override {
    write("Prefabs/UIScreens/Keypad.xml", k_keypad);
    write_png("ui/backdrop.png", 64, 32);
  }
  // Takes the tree out of the loader's result and hands it to the world; tests use the returned
  // reference until they destroy the object.
  Object& spawn() {
    auto tree = loader.instantiate("Prefabs/UIScreens/Keypad", world);
    EXPECT_TRUE(tree) << (tree ? "" : tree.error().text());
    return world.adopt(tree.take());
  }
  // Follows both pointers without a check, so the path must name an existing object that carries a
  // TapControl.
  static TapControl& control(Object& root, const char* path) {
    return *root.find_child(path)->get_component<TapControl>();
  }
};

TEST_F(TemplateInstantiateTest, BuildsTheTreeWithItsFieldsAndReferences) {
  Object& keypad = spawn();
  EXPECT_EQ(keypad.name(), "Keypad(Clone)");
  EXPECT_EQ(keypad.path(), "Keypad(Clone)");
  ASSERT_EQ(keypad.child_count(), 2u);
  Object* panel = keypad.find_child("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->child_count(), 4u);
  EXPECT_EQ(panel->child(0)->name(), "Key_4");
  EXPECT_EQ(panel->child(3)->name(), "Sound");
  EXPECT_EQ(panel->transform().local_position(), (Vec3{0, 120, 0}));
  EXPECT_EQ(panel->transform().local_scale(), (Vec3{2, 2, 1}));
  EXPECT_FALSE(keypad.find_child("Hidden")->active_self());

  auto* script = keypad.get_component<KeypadScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->panel.get(), panel);
  // The XML gives the path of an object, while the field ends up holding the TapControl on that
  // object.
  EXPECT_EQ(script->okButton.get(), &control(keypad, "Panel/Ok"));
  EXPECT_EQ(script->title, "Enter the numbers");
  EXPECT_EQ(script->digits, 3);
  EXPECT_TRUE(script->backdrop.is_valid());
  EXPECT_EQ(script->backdrop.width(), 64);
  EXPECT_FALSE(control(keypad, "Panel/Ok").interactable);
  EXPECT_TRUE(script->saw_whole_tree_at_create);
}

TEST_F(TemplateInstantiateTest, BoundNoticesReachTheirOperationsWithTheRightArgument) {
  Object& keypad = spawn();
  auto* script = keypad.get_component<KeypadScript>();
  control(keypad, "Panel/Key_4").onClick.invoke();
  // Key_7 binds two calls separated by a semicolon; they run in the written order and give two
  // entries, pressKey:Key_7 and setDigits:7.
  control(keypad, "Panel/Key_7").onClick.invoke();
  control(keypad, "Panel/Sound").onValueChanged.invoke(true);
  control(keypad, "Panel/Sound").onValueChanged.invoke(false);
  // Invoking the notice directly works although Ok is not interactable, so close is still
  // recorded.
  control(keypad, "Panel/Ok").onClick.invoke();
  EXPECT_EQ(script->calls, (std::vector<std::string>{"pressKey:Key_4", "pressKey:Key_7", "setDigits:7", "setSound:on",
                                                     "setSound:off", "close"}));
}

TEST_F(TemplateInstantiateTest, EachCopyIsBoundToItself) {
  Object& first = spawn();
  Object& second = spawn();
  control(second, "Panel/Key_4").onClick.invoke();
  EXPECT_TRUE(first.get_component<KeypadScript>()->calls.empty());
  EXPECT_EQ(second.get_component<KeypadScript>()->calls, (std::vector<std::string>{"pressKey:Key_4"}));
}

TEST_F(TemplateInstantiateTest, ClonesOfACopyKeepBindingsPointingAtTheClonedTargets) {
  Object& original = spawn();
  Object& clone = world.instantiate(original);
  auto* clone_script = clone.get_component<KeypadScript>();
  // Cloning a copy appends the suffix a second time, to the root alone: the child used below is
  // still Panel/Key_7.
  EXPECT_EQ(clone.name(), "Keypad(Clone)(Clone)");
  EXPECT_EQ(clone_script->panel.get(), clone.find_child("Panel"));
  EXPECT_EQ(clone_script->okButton.get(), &control(clone, "Panel/Ok"));

  control(clone, "Panel/Key_7").onClick.invoke();
  EXPECT_EQ(clone_script->calls, (std::vector<std::string>{"pressKey:Key_7", "setDigits:7"}));
  EXPECT_TRUE(original.get_component<KeypadScript>()->calls.empty());
}

TEST_F(TemplateInstantiateTest, ACachedTemplateIsNotReadAgain) {
  spawn();
  // With the file gone, the second spawn has to be served from the cached template.
  std::filesystem::remove(root / "Prefabs/UIScreens/Keypad.xml");
  EXPECT_EQ(loader.cached_count(), 1u);
  Object& again = spawn();
  EXPECT_EQ(again.find_child("Panel")->child_count(), 4u);
}

TEST_F(TemplateInstantiateTest, UnloadUnusedDropsTemplatesAndPicturesNoOneHolds) {
  auto held = loader.load("Prefabs/UIScreens/Keypad");
  ASSERT_TRUE(held);
  {
    Object& keypad = spawn();
    EXPECT_EQ(loader.unload_unused(), 0u) << "the template is held, the picture is used by the copy";
    world.destroy(keypad);
    world.tick(0.016);
  }
  // Losing its last user does not evict the picture; it stays in the folder's cache until
  // unload_unused runs.
  EXPECT_EQ(folder.cached_count(), 1u);
  EXPECT_EQ(loader.unload_unused(), 1u) << "the picture's last user is gone";
  EXPECT_EQ(loader.cached_count(), 1u);
  // Overwriting the result with an error lets go of the template, so the next call can drop it.
  held = Error{};
  EXPECT_EQ(loader.unload_unused(), 1u);
  EXPECT_EQ(loader.cached_count(), 0u);
}

TEST_F(TemplateInstantiateTest, AMissingPictureLeavesTheFieldEmpty) {
  // Removed before the first spawn, so the picture cannot come from a cache. The spawn itself
  // still has to succeed.
  std::filesystem::remove(root / "ui/backdrop.png");
  Object& keypad = spawn();
  EXPECT_FALSE(keypad.get_component<KeypadScript>()->backdrop.is_valid());
}

TEST_F(TemplateInstantiateTest, CreationStepsRunWhenTheTreeIsAdoptedAndInactiveObjectsWait) {
  std::vector<std::string> journal;
  StepJournal::s_journal = &journal;
  write("Prefabs/Steps.xml", R"xml(<Object name="Steps"><StepJournal label="root"/>
    <Object name="A"><StepJournal label="a"/></Object>
    <Object name="B" active="false"><StepJournal label="b"/></Object>
  </Object>)xml");
  auto tree = loader.instantiate("Prefabs/Steps", world);
  ASSERT_TRUE(tree);
  EXPECT_TRUE(journal.empty()) << "a detached tree runs no steps";
  Object& steps = world.adopt(tree.take());
  // A parent comes before its child, and create before enable within an object. B is inactive, so
  // it has no entries yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "root.enable", "a.create", "a.enable"}));
  world.tick(0.016);
  EXPECT_EQ(journal.size(), 6u);
  steps.find_child("B")->set_active(true);
  EXPECT_EQ(journal.back(), "b.enable");
  // The static pointer aims at a local vector, so it is cleared before that vector goes away.
  StepJournal::s_journal = nullptr;
}

} // namespace
} // namespace wb::test
