// Reads the category document from the resource folder as the word catalogue does when it is
// created, then asks it for the words of each of its categories, as the word cards do.

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "fuzz/fuzz_app.h"
#include "fuzz/fuzz_scratch.h"
#include "learning/category_controller.h"

#include <filesystem>

namespace {

using wb::fuzz::FuzzApp;
using wb::fuzz::FuzzScratch;

CategoryController* s_catalogue = nullptr;

std::filesystem::path document_file() { return FuzzApp::get().resource_dir() / "DataFiles" / "Categories.xml"; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzScratch::silence_log();
  std::filesystem::create_directories(document_file().parent_path());
  s_catalogue =
      &FuzzApp::get().engine().world().create_object("CategoryController").add_component<CategoryController>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::write_file(document_file(), FuzzScratch::text_of(data, size));
  s_catalogue->ParseDataFiles();
  for (const CategoryController::CategoriesDetails& category : s_catalogue->lstCategoriesDetails)
    s_catalogue->getCategoryDataFromName(category.Name);
  return 0;
}
