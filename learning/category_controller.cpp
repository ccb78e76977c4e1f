#include "learning/category_controller.h"

#include "storage/xml_parser.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<const char*, 10> k_category_names{
    "Common Words", "Wild Animals", "Birds", "Domestic Animals", "Fruits",
    "Vegetables",   "Flowers",      "Toys",  "Vehicles",         "Number"};

// Every element named name below node, in document order (a pre-order walk).
void collect_names(const pugi::xml_node& node, const char* name, std::vector<std::string>& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == name) out.emplace_back(child.attribute("Name").value());
    collect_names(child, name, out);
  }
}

} // namespace

void CategoryController::bind(wb::ClassBinder<CategoryController>& c) {
  c.method("ParseDataFiles", &CategoryController::ParseDataFiles);
}

void CategoryController::on_create() {
  AddCategories();
  OpenBundles();
  ParseDataFiles();
}

void CategoryController::AddCategories() {
  lstCategoriesDetails.clear();
  std::int32_t id = 1;
  for (const char* name : k_category_names) lstCategoriesDetails.push_back({id++, name});
}

void CategoryController::OpenBundles() {
  const std::filesystem::path content = wb::Platform::directories().content_directory();
  common_images = std::make_shared<const wb::ContentBundle>(wb::ContentBundle::open(content / "common_images"));
  common_sounds = std::make_shared<const wb::ContentBundle>(wb::ContentBundle::open(content / "common_sounds"));
}

void CategoryController::ParseDataFiles() {
  // Resource documents are plain XML: the store does not decipher them despite the flag.
  xdoc_allCategoryData = XMLParser::ParseXML("DataFiles/Categories", XMLParser::FileLocation::ApplicationResource,
                                             true, XMLParser::k_no_directory);
  if (!xdoc_allCategoryData) wb::log_error("CategoryController: no category document; every category is empty");
}

std::string CategoryController::getCategoryNameFromId(std::int32_t CategoryId) const {
  for (const CategoriesDetails& details : lstCategoriesDetails)
    if (details.Id == CategoryId) return details.Name;
  return k_fallback_category;
}

std::vector<std::string> CategoryController::getCategoryDataFromName(const std::string& CategoryName) const {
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
  if (!common_images) return std::nullopt;
  return common_images->load_picture(SpriteName + ".png");
}

std::optional<wb::SoundClip> CategoryController::GetAssetBundleSound(const std::string& SoundName) const {
  if (!common_sounds) return std::nullopt;
  return common_sounds->load_sound(SoundName);
}
