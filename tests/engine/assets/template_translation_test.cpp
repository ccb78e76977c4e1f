#include "tests/engine/assets/template_fixture.h"

#include "engine/core/message_catalogue.h"
#include "engine/core/translation.h"

namespace wb::test {
namespace {

// A label standing in for the UI layer's Text: a translatable text and a plain name beside it.
class Label : public Registered<Label> {
public:
  std::string text, name;
  static void bind(ClassBinder<Label>& c) {
    c.translatable_field("text", &Label::text);
    c.field("name", &Label::name);
  }
};

constexpr const char* k_popup = R"xml(<Object name="Popup">
  <Object name="Title"><Label text="Settings" name="Settings"/></Object>
  <Object name="Count"><Label text="0"/></Object>
  <Object name="Words" translate="false">
    <Object name="Card"><Label text="Settings"/></Object>
    <Object name="Inner" translate="true"><Label text="Music"/></Object>
  </Object>
  <Object name="Missing"><Label text="Sound effects"/></Object>
</Object>
)xml";

constexpr const char* k_german = R"po(msgid ""
msgstr "Language: de\n"

msgid "Settings"
msgstr "Einstellungen"

msgid "Music"
msgstr "Musik"
)po";

class TemplateTranslationTest : public TemplateTest {
protected:
  void SetUp() override {
    registry.add<Label>("Label");
    write("Prefabs/UIScreens/Popup.xml", k_popup);
  }
  void TearDown() override { Translation::set_catalogue(nullptr); }
  static void use(const char* po) {
    Result<MessageCatalogue> catalogue = MessageCatalogue::parse(po, "de.po");
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().text();
    Translation::set_catalogue(std::make_shared<const MessageCatalogue>(catalogue.take()));
  }
  std::string text_at(const char* path) {
    auto tree = loader.instantiate("Prefabs/UIScreens/Popup", world);
    EXPECT_TRUE(tree) << (tree ? "" : tree.error().text());
    Object& popup = world.adopt(tree.take());
    std::string text = popup.find_child(path)->get_component<Label>()->text;
    world.destroy(popup);
    return text;
  }
};

TEST_F(TemplateTranslationTest, CopiesShowTheTextsInTheCurrentLanguage) {
  EXPECT_EQ(text_at("Title"), "Settings");
  use(k_german);
  EXPECT_EQ(text_at("Title"), "Einstellungen");
  // Only translatable fields: the name beside it stays as written.
  auto tree = loader.instantiate("Prefabs/UIScreens/Popup", world);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree.value()->find_child("Title")->get_component<Label>()->name, "Settings");
  // A text the catalogue lacks shows as written; a subtree kept in its language keeps it,
  // unless an object inside asks for translation again.
  EXPECT_EQ(text_at("Missing"), "Sound effects");
  EXPECT_EQ(text_at("Words/Card"), "Settings");
  EXPECT_EQ(text_at("Words/Inner"), "Musik");
  // The template loaded once serves every language: back in English, the copies are too.
  Translation::set_catalogue(nullptr);
  EXPECT_EQ(text_at("Title"), "Settings");
}

TEST_F(TemplateTranslationTest, ListsTheTextsToTranslateWithTheirLines) {
  auto loaded = loader.load("Prefabs/UIScreens/Popup");
  ASSERT_TRUE(loaded) << loaded.error().text();
  std::vector<std::string> listed;
  for (const ObjectTemplate::TranslatableText& t : loaded.value()->translatable_texts())
    listed.push_back(t.text + ":" + std::to_string(t.line));
  // "0" has no letter to translate; the card's text is kept as written.
  EXPECT_EQ(listed, (std::vector<std::string>{"Settings:2", "Music:6", "Sound effects:8"}));
}

TEST_F(TemplateTranslationTest, TranslateTakesOnlyABoolean) {
  write("Prefabs/UIScreens/Bad.xml", R"xml(<Object name="Bad" translate="maybe"/>)xml");
  EXPECT_NE(error_of("Prefabs/UIScreens/Bad").find("attribute 'translate' of <Object>"), std::string::npos)
      << error_of("Prefabs/UIScreens/Bad");
}

} // namespace
} // namespace wb::test
