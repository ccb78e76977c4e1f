/*
 * Answers lookups of words, translations, pictures and sounds, all keyed by the English name.
 * Creation builds the category list, opens the bundles and parses the category document, whose
 * translated names are copied into two maps. A text lookup that finds no translation falls back to
 * the English name, while a picture or sound lookup falls back to nothing. The family's words live
 * in a store of their own, made on first use, and are reached through the same category id and
 * name lookups.
 */
#include "learning/category_controller.h"

#include "learning/word_language.h"
#include "profiles/family_backup_store.h"
#include "storage/family_words.h"
#include "storage/xml_parser.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

#include <array>
#include <string_view>

namespace {

// The order sets the ids: AddCategories numbers these from 1, so "Birds" is 3 and "Number" is 10.
// An eleventh name would get id 11, which getCategoryNameFromId answers with the family's category
// before it looks at the list.
constexpr std::array<const char*, 10> k_category_names{"Common Words", "Wild Animals", "Birds",   "Domestic Animals",
                                                       "Fruits",       "Vegetables",   "Flowers", "Toys",
                                                       "Vehicles",     "Number"};

// The "Name" of every element named name below node, in document order.
void collect_names(const pugi::xml_node& node, const char* name, std::vector<std::string>& out) {
  for_each_element_below(node, [&](const pugi::xml_node& element) {
    // An element without a Name still adds an entry, an empty string, because pugixml gives "" as
    // the value of a missing attribute.
    if (std::string_view(element.name()) == name) out.emplace_back(element.attribute("Name").value());
  });
}

// A bundle that does not open is said once, here; in its place an invalid bundle yields nothing
// for every word, without a line per lookup.
std::shared_ptr<const wb::ContentBundle> open_bundle(const std::filesystem::path& file) {
  wb::Result<wb::ContentBundle> opened = wb::ContentBundle::open(file);
  if (opened) return std::make_shared<const wb::ContentBundle>(opened.take());
  wb::log_error("bundle {}", opened.error().text());
  // Both ways out return a non-null pointer, so a failed open shows as is_valid() being false. The
  // null checks in the lookups cover the time before OpenBundles has run.
  return std::make_shared<const wb::ContentBundle>();
}

// A word whose picture or sound is missing or unfit yields nothing; the log says why.
template <class Asset> std::optional<Asset> logged(wb::Result<Asset> loaded) {
  if (loaded) return loaded.take();
  wb::log_warning("bundle {}", loaded.error().text());
  return std::nullopt;
}

} // namespace

void CategoryController::bind(wb::ClassBinder<CategoryController>& c) {
  c.method("ParseDataFiles", &CategoryController::ParseDataFiles);
}

void CategoryController::on_create() {
  AddCategories();
  OpenBundles();
  ParseDataFiles();
  // A family backup carries the family's own words, and a restore brings them back.
  FamilyBackupStore::AddFamilyPart({FamilyWords::k_folder,
                                    []() -> wb::Result<std::map<std::string, std::string>> {
                                      // The callbacks look the controller up when they run instead
                                      // of capturing this, so a later backup does not depend on a
                                      // pointer to a controller that is gone.
                                      CategoryController* self = Instance();
                                      if (!self) return std::map<std::string, std::string>{};
                                      return self->OurWords().BackupFiles();
                                    },
                                    [](const std::map<std::string, std::string>& files) -> wb::Result<void> {
                                      CategoryController* self = Instance();
                                      // With no controller a backup is simply empty, but a restore
                                      // must fail: success would tell the caller that files were
                                      // stored when none were.
                                      if (!self) return wb::failure(FamilyWords::k_not_saved);
                                      return self->OurWords().RestoreFiles(files);
                                    },
                                    FamilyWords::CheckBackupFiles});
}

void CategoryController::AddCategories() {
  lstCategoriesDetails.clear();
  std::int32_t id = 1;
  for (const char* name : k_category_names) lstCategoriesDetails.push_back({id++, name});
}

FamilyWords& CategoryController::OurWords() const {
  // The store is made and loaded once, on whichever lookup comes first. The const_cast lets const
  // lookups do this, which the language allows only while the controller itself is not a const
  // object.
  if (!family_words) {
    auto& self = const_cast<CategoryController&>(*this);
    self.family_words = std::make_shared<FamilyWords>(wb::Platform::directories().data_directory());
    self.family_words->Load();
  }
  return *family_words;
}

std::optional<wb::Picture> CategoryController::GetFamilyPicture(const std::string& word) const {
  return OurWords().PictureOf(word);
}

std::optional<wb::SoundClip> CategoryController::GetFamilySound(const std::string& word) const {
  return OurWords().VoiceOf(word);
}

void CategoryController::OpenBundles() {
  const std::filesystem::path content = wb::Platform::directories().content_directory();
  common_images = open_bundle(content / "common_images");
  common_sounds = open_bundle(content / "common_sounds");
  languageSounds.clear();
  for (const WordLanguage::Choice& choice : WordLanguage::k_choices)
    if (std::string_view(choice.Tag) != WordLanguage::k_english)
      languageSounds[choice.Tag] = open_bundle(content / (std::string("common_sounds_") + choice.Tag));
}

void CategoryController::ParseDataFiles() {
  // Resource documents are plain XML: the store does not decipher them despite the flag.
  xdoc_allCategoryData = XMLParser::ParseXML("DataFiles/Categories", XMLParser::FileLocation::ApplicationResource, true,
                                             XMLParser::k_no_directory);
  if (!xdoc_allCategoryData) wb::log_error("CategoryController: no category document; every category is empty");
  // Run even when the parse failed, so that translations from an earlier document do not outlive
  // it.
  ReadTranslations();
}

void CategoryController::ReadTranslations() {
  wordTranslations.clear();
  categoryTranslations.clear();
  if (!xdoc_allCategoryData) return;
  // An "Elements" entry with Name "Dog", de "Hund" and de.article "der" becomes
  // wordTranslations["Dog"]["de"] = {"Hund", "der"}, provided "de" is among k_choices.
  for_each_element_below(xdoc_allCategoryData->document_element(), [&](const pugi::xml_node& element) {
    const std::string_view kind = element.name();
    if (kind != "Elements" && kind != "Category") return;
    const std::string name = element.attribute("Name").value();
    for (const WordLanguage::Choice& choice : WordLanguage::k_choices) {
      const pugi::xml_attribute text = element.attribute(choice.Tag);
      // pugixml's empty() is true for an absent attribute, not for blank text, so an attribute
      // written as "" is stored and its lookup returns a blank instead of the English name.
      if (std::string_view(choice.Tag) == WordLanguage::k_english || text.empty()) continue;
      if (kind == "Category") {
        // emplace leaves an existing entry alone, so the first element wins for each language
        // separately: a later one of the same name can still add a language the first lacked.
        categoryTranslations[name].emplace(choice.Tag, text.value());
      } else {
        const std::string article = element.attribute((std::string(choice.Tag) + ".article").c_str()).value();
        wordTranslations[name].emplace(choice.Tag, Translation{text.value(), article});
      }
    }
  });
}

std::string CategoryController::GetWordInLanguage(const std::string& Word, const std::string& Language) const {
  const auto word = wordTranslations.find(Word);
  if (word == wordTranslations.end()) return Word;
  const auto found = word->second.find(Language);
  return found == word->second.end() ? Word : found->second.Word;
}

std::string CategoryController::GetWordArticle(const std::string& Word, const std::string& Language) const {
  const auto word = wordTranslations.find(Word);
  if (word == wordTranslations.end()) return {};
  const auto found = word->second.find(Language);
  return found == word->second.end() ? std::string() : found->second.Article;
}

std::string CategoryController::GetCategoryNameInLanguage(const std::string& CategoryName,
                                                          const std::string& Language) const {
  const auto category = categoryTranslations.find(CategoryName);
  if (category == categoryTranslations.end()) return CategoryName;
  const auto found = category->second.find(Language);
  return found == category->second.end() ? CategoryName : found->second;
}

std::optional<wb::SoundClip> CategoryController::GetWordSound(const std::string& Word,
                                                              const std::string& Language) const {
  if (Language == WordLanguage::k_english) return GetAssetBundleSound(Word);
  const auto bundle = languageSounds.find(Language);
  // An unknown language or a bundle that did not open gives nothing without a log line; only a
  // failed load from a valid bundle is logged.
  if (bundle == languageSounds.end() || !bundle->second || !bundle->second->is_valid()) return std::nullopt;
  return logged(bundle->second->load_sound(Language + "/" + Word));
}

// The family's id is tested first because it is not in the list. An id that matches nothing, such
// as 0 or 12, gives the fallback, so callers always get a category name.
std::string CategoryController::getCategoryNameFromId(std::int32_t CategoryId) const {
  if (CategoryId == k_our_words_id) return FamilyWords::k_our_words;
  for (const CategoriesDetails& details : lstCategoriesDetails)
    if (details.Id == CategoryId) return details.Name;
  return k_fallback_category;
}

std::vector<std::string> CategoryController::getCategoryDataFromName(const std::string& CategoryName) const {
  if (CategoryName == FamilyWords::k_our_words) return OurWords().OurWordNames();
  std::vector<std::string> words;
  if (!xdoc_allCategoryData) return words;
  // find_node walks depth first in document order, so the first element of that name wins.
  pugi::xml_node category = xdoc_allCategoryData->find_node([&](const pugi::xml_node& node) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == "Category" &&
           CategoryName == node.attribute("Name").value();
  });
  if (category) collect_names(category, "Elements", words);
  return words;
}

std::optional<wb::Picture> CategoryController::GetSpriteFromSpriteName(const std::string& SpriteName) const {
  // A bundle that failed to open was logged at that time, so this stays silent.
  if (!common_images || !common_images->is_valid()) return std::nullopt;
  return logged(common_images->load_picture(SpriteName + ".png"));
}

std::optional<wb::SoundClip> CategoryController::GetAssetBundleSound(const std::string& SoundName) const {
  if (!common_sounds || !common_sounds->is_valid()) return std::nullopt;
  return logged(common_sounds->load_sound(SoundName));
}
