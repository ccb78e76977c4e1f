#pragma once

#include "app/singleton.h"
#include "engine/assets/content_bundle.h"
#include "engine/assets/picture.h"
#include "engine/assets/sound_clip.h"
#include "engine/core/registered.h"
#include "storage/family_words.h"
#include "storage/xml_document.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The word catalogue: the ten categories, the words of each (from "DataFiles/Categories") and
// each word's picture and spoken sound (from the content bundles "common_images" and
// "common_sounds"). Everything is loaded once, when the controller is created; afterwards it only
// answers lookups, each with fresh results.
//
// Words and categories are named in English, which also names a word's picture and sounds; the
// document carries each word's and each category's name in the other languages too (an attribute
// named after the language, and "LANGUAGE.article" for the article a word is taught with), and
// each of those languages has a sound bundle of its own, "common_sounds_" + language, whose
// sounds are named language + "/" + the English word.
class CategoryController : public wb::Registered<CategoryController, Singleton<CategoryController>> {
public:
  struct CategoriesDetails {
    std::int32_t Id = 0;
    std::string Name;
  };

  static constexpr const char* k_fallback_category = "Common Words";
  // The family's own words form this category, after the ten shipped ones (which alone are listed
  // in lstCategoriesDetails).
  static constexpr std::int32_t k_our_words_id = 11;

  XmlDocument xdoc_allCategoryData;
  std::vector<CategoriesDetails> lstCategoriesDetails;
  // Shared between copies of the controller: a bundle is an open file, never duplicated.
  std::shared_ptr<const wb::ContentBundle> common_images;
  std::shared_ptr<const wb::ContentBundle> common_sounds;
  // The family's photos, voices and new words, read when first asked for (the documents' key is
  // applied by then); shared by the copies of the controller and by the words' editor.
  std::shared_ptr<FamilyWords> family_words;

  std::string getCategoryNameFromId(std::int32_t CategoryId) const;
  // The words of the first "Category" element named exactly CategoryName, in document order and
  // untrimmed; empty when no element carries the name or the document is missing.
  std::vector<std::string> getCategoryDataFromName(const std::string& CategoryName) const;
  // The picture SpriteName + ".png" of the picture bundle, or nothing.
  std::optional<wb::Picture> GetSpriteFromSpriteName(const std::string& SpriteName) const;
  // The sound named SpriteName of the sound bundle, or nothing.
  std::optional<wb::SoundClip> GetAssetBundleSound(const std::string& SoundName) const;
  void ParseDataFiles();
  // The family's own words, loaded on the first call.
  FamilyWords& OurWords() const;
  // A word's own photo or voice, where the family gave it one.
  std::optional<wb::Picture> GetFamilyPicture(const std::string& word) const;
  std::optional<wb::SoundClip> GetFamilySound(const std::string& word) const;

  // A word as a card in language shows it, and the article shown above it (empty where the
  // language has none for it); the English word itself for English and for a word or a language
  // the document does not translate.
  std::string GetWordInLanguage(const std::string& Word, const std::string& Language) const;
  std::string GetWordArticle(const std::string& Word, const std::string& Language) const;
  // A category's name in language, with the line break the picker's label takes ("\n"); the
  // name itself for English and where the document has no translation.
  std::string GetCategoryNameInLanguage(const std::string& CategoryName, const std::string& Language) const;
  // A word's sound in language: the English bundle's for English, otherwise the language's own
  // bundle's, or nothing (never the English one: a child hears only its own language).
  std::optional<wb::SoundClip> GetWordSound(const std::string& Word, const std::string& Language) const;

  static void bind(wb::ClassBinder<CategoryController>& c);

protected:
  // Replaces the base creation step: this controller keeps its scene name and is recorded only
  // when Instance is first asked for it.
  void on_create() override;

private:
  struct Translation {
    std::string Word;
    std::string Article;
  };

  void AddCategories();
  void OpenBundles();
  void ReadTranslations();

  // By language tag; every language but English.
  std::map<std::string, std::shared_ptr<const wb::ContentBundle>> languageSounds;
  // By English word, then by language; the first element of a word wins.
  std::map<std::string, std::map<std::string, Translation>> wordTranslations;
  std::map<std::string, std::map<std::string, std::string>> categoryTranslations;
};
