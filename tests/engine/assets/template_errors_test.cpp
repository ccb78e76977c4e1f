/*
 * Checks that a faulty template is refused with its file, its line and the fault, and that the
 * refusal leaves nothing behind. The tests write XML into the fixture's resource folder, load it
 * through the fixture's loader and compare the complete error text, so a changed wording or line
 * number fails here. Afterwards they look at the state the loads share: the loader's cache and the
 * children of the world's root.
 */
#include "tests/engine/assets/template_fixture.h"
#include "tests/support/nested_xml.h"

namespace wb::test {
namespace {

class TemplateErrorsTest : public TemplateTest {};

TEST_F(TemplateErrorsTest, FaultsNameTheFileAndTheLine) {
  struct Case {
    const char* xml;
    const char* error;
  };
  const Case cases[] = {
      {"<Object name=\"A\">\n  <Sprite/>\n</Object>", "Prefabs/Bad.xml:2: unknown class 'Sprite'"},
      {"<Object name=\"A\">\n  <TapControl\n     interactable=\"true\"\n     "
       "onClik=\"KeypadScript.close()\"/>\n</Object>",
       "Prefabs/Bad.xml:4: class TapControl has no field or notice 'onClik'"},
      {"<Object name=\"A\">\n  <KeypadScript digits=\"three\"/>\n</Object>",
       "Prefabs/Bad.xml:2: field 'digits' of KeypadScript: 'three' is not an int"},
      {"<Object name=\"A\"><KeypadScript/>\n  <TapControl onClick=\"KeypadScript.open()\"/>\n</Object>",
       "Prefabs/Bad.xml:2: notice 'onClick': class KeypadScript has no operation 'open'"},
      {"<Object name=\"A\">\n  <TapControl onClick=\"KeypadScript.close()\"/>\n</Object>",
       "Prefabs/Bad.xml:2: notice 'onClick': object 'A' has no KeypadScript"},
      {"<Object name=\"A\"><KeypadScript/>\n<Object name=\"B\"><TapControl "
       "onClick=\"Panel/KeypadScript.close()\"/></Object>"
       "</Object>",
       "Prefabs/Bad.xml:2: notice 'onClick': no object at path 'Panel'"},
      {"<Object name=\"A\"><KeypadScript/>\n\n<TapControl onClick=\"KeypadScript.pressKey()\"/></Object>",
       "Prefabs/Bad.xml:3: notice 'onClick': operation 'pressKey' needs an argument (object)"},
      {"<Object name=\"A\"><KeypadScript/>\n<TapControl onClick=\"KeypadScript.setDigits(value)\"/></Object>",
       "Prefabs/Bad.xml:2: notice 'onClick': the notice has no value to pass"},
      {"<Object name=\"A\"><KeypadScript/>\n<TapControl onClick=\"KeypadScript.setDigits('x')\"/></Object>",
       "Prefabs/Bad.xml:2: notice 'onClick': operation 'setDigits' takes int, not text"},
      {"<Object name=\"A\"><KeypadScript/>\n<TapControl onClick=\"close\"/></Object>",
       "Prefabs/Bad.xml:2: notice 'onClick': 'close' is not a call of the form [path/]Class.operation(argument)"},
      {"<Object name=\"A\">\n\n  <KeypadScript panel=\"Panel/Missing\"/>\n</Object>",
       "Prefabs/Bad.xml:3: field 'panel' of KeypadScript: no object at path 'Panel/Missing'"},
      {"<Object name=\"A\">\n  <Object><TapControl/></Object>\n</Object>",
       "Prefabs/Bad.xml:2: an <Object> needs a name"},
      {"<Object name=\"A\" visible=\"no\"/>",
       "Prefabs/Bad.xml:1: <Object> has no attribute 'visible' (name, active, translate, position, rotation, scale)"},
      {"<Object name=\"A\">\n  <Object name=\"B\">\n</Object>",
       "Prefabs/Bad.xml:3: malformed XML: Start-end tags mismatch"},
      {"<Thing name=\"A\"/>", "Prefabs/Bad.xml:1: the root element must be <Object>"},
      {"<Object name=\"A\">\n  <TapControl><Object name=\"B\"/></TapControl>\n</Object>",
       "Prefabs/Bad.xml:2: <TapControl> takes attributes only"},
  };
  // The cases share one path, so each pass must read the file afresh: a failure kept from the
  // first case would answer the second with the wrong message.
  for (const Case& c : cases) {
    write("Prefabs/Bad.xml", c.xml);
    EXPECT_EQ(error_of("Prefabs/Bad"), c.error) << c.xml;
  }
  EXPECT_EQ(loader.cached_count(), 0u) << "failed templates are not kept";
}

// Objects nested levels deep, one a line; the innermost is named "Leaf".
std::string nested_objects(int levels) {
  return nested_xml(levels, "<Object name=\"N\">", "<Object name=\"Leaf\"/>", "</Object>");
}

TEST_F(TemplateErrorsTest, ATemplateNestedBeyondTheLimitIsAnErrorAtItsLine) {
  write("Prefabs/Deepest.xml", nested_objects(128));
  auto deepest = loader.instantiate("Prefabs/Deepest", world);
  ASSERT_TRUE(deepest) << deepest.error().text();
  std::string leaf;
  // The search starts below the root, which is level 1. Levels 2 to 127 add 126 steps of N/, and
  // Leaf is level 128, the deepest accepted.
  for (int level = 2; level < 128; ++level) leaf += "N/";
  EXPECT_TRUE(deepest.value()->find_child(leaf + "Leaf")) << "built to the last level";
  for (int levels : {129, 100'000}) {
    write("Prefabs/Deep.xml", nested_objects(levels));
    EXPECT_EQ(error_of("Prefabs/Deep"), "Prefabs/Deep.xml:129: elements nested more than 128 deep") << levels;
  }
}

TEST_F(TemplateErrorsTest, AMissingTemplateIsAnError) {
  EXPECT_EQ(error_of("Prefabs/UIScreens/Nowhere"),
            "Prefabs/UIScreens/Nowhere: no such template in the resource folder");
  // A path that climbs out of the folder gets the same answer as an absent file.
  EXPECT_EQ(error_of("../outside"), "../outside: no such template in the resource folder");
}

TEST_F(TemplateErrorsTest, AFailedInstantiationLeavesNothingInTheScene) {
  // The reference names an object that exists but lacks the referenced class: found only when
  // the tree is built.
  write("Prefabs/Half.xml", "<Object name=\"Half\">\n  <KeypadScript okButton=\"Plain\"/>\n"
                            "  <Object name=\"Plain\"><StepJournal/></Object>\n</Object>");
  // Plain exists but holds a StepJournal where okButton refers to a TapControl.
  auto tree = loader.instantiate("Prefabs/Half", world);
  ASSERT_FALSE(tree);
  EXPECT_EQ(tree.error().text(),
            "Prefabs/Half.xml:2: field 'okButton' of KeypadScript: object 'Plain' has no component of the "
            "referenced class");
  // The root must be as empty as before the call, or a failed screen would leave part of its tree
  // in the scene.
  EXPECT_EQ(world.root().child_count(), 0u);
}

} // namespace
} // namespace wb::test
