// A child's word language: a per-child value of the child's document that documents written
// before there were languages lack, so that they read as English.

#include "learning/word_language.h"
#include "tests/profiles/profile_fixture.h"

#include <pugixml.hpp>

using wb::test::ProfileTest;

namespace {

// Child 1's document as the app wrote it before children had a language.
void StoreADocumentWithoutALanguage() {
  XmlDocument document = ProfileTest::Stored("Child 1.xml");
  ASSERT_TRUE(document);
  pugi::xml_node values = document->document_element().child("Prefference");
  ASSERT_TRUE(values.remove_child("Language"));
  ASSERT_TRUE(XMLParser::SaveXML(*document, "Child 1.xml", true));
}

} // namespace

TEST_F(ProfileTest, ANewChildAndADocumentWithoutTheLanguageAreInEnglish) {
  MultiUserController* store = &Start();
  EXPECT_EQ(store->GetCurrentChildValueString(WordLanguage::k_value_name), "en") << "the template's value";
  EXPECT_EQ(WordLanguage::CurrentChildLanguage(), "en");
  StoreADocumentWithoutALanguage();
  store = &Restart(*store);
  EXPECT_EQ(store->GetCurrentChildValueString(WordLanguage::k_value_name), "");
  EXPECT_EQ(WordLanguage::CurrentChildLanguage(), "en");
}

TEST_F(ProfileTest, ALanguageChosenForADocumentWithoutOneIsAddedAndKept) {
  MultiUserController* store = &Start();
  StoreADocumentWithoutALanguage();
  store = &Restart(*store);
  saves.clear();
  EXPECT_TRUE(WordLanguage::SetCurrentChildLanguage("fr"));
  EXPECT_EQ(saves, (std::vector<std::string>{"Child 1.xml"}));
  store = &Restart(*store);
  EXPECT_EQ(WordLanguage::CurrentChildLanguage(), "fr");
  // The other values are as they were.
  EXPECT_EQ(store->GetCurrentChildValueInt("ModeLevelOptions"), 1);
}

TEST_F(ProfileTest, TheLanguageIsEachChildsOwn) {
  MultiUserController& store = Start();
  EXPECT_TRUE(WordLanguage::SetCurrentChildLanguage("pt-BR"));
  store.OnAddNewUser("Mia", true);
  EXPECT_EQ(WordLanguage::CurrentChildLanguage(), "en") << "a second child stays in English";
  store.SetCurrentActiveChild("Child 1", true);
  EXPECT_EQ(WordLanguage::CurrentChildLanguage(), "pt-BR");
}

TEST_F(ProfileTest, AnUnknownLanguageIsNeitherStoredNorRead) {
  MultiUserController& store = Start();
  saves.clear();
  for (const char* tag : {"", "EN", "pt", "pt-br", "xx", "../fr"})
    EXPECT_FALSE(WordLanguage::SetCurrentChildLanguage(tag)) << tag;
  EXPECT_TRUE(saves.empty());
  // A document edited by hand with a language the app does not have is in English.
  store.SetCurrentChildValue(WordLanguage::k_value_name, "tlh", true);
  EXPECT_EQ(WordLanguage::CurrentChildLanguage(), "en");
}

TEST(WordLanguage, ATwoLineLabelOnOneLine) {
  EXPECT_EQ(WordLanguage::OnOneLine("Animaux\ndomestiques"), "Animaux domestiques");
  EXPECT_EQ(WordLanguage::OnOneLine("Alltags-\nwörter"), "Alltagswörter");
  EXPECT_EQ(WordLanguage::OnOneLine("Fruits"), "Fruits");
}
