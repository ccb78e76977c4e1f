/*
 * Ties each component class of this folder to the text name under which the registry knows it.
 */
#include "learning/learning_classes.h"

#include "learning/book_animation.h"
#include "learning/category_controller.h"
#include "learning/common_words_mode.h"
#include "learning/game_play_close.h"
#include "learning/game_play_ui.h"
#include "learning/main_screen.h"
#include "learning/main_screen_user_popup.h"
#include "learning/quick_facts_scroll_manager.h"
#include "learning/select_categories.h"

#include "engine/core/class_registry.h"

void RegisterLearningClasses(wb::ClassRegistry& registry) {
  // The string, not the C++ type, is what scenes and templates refer to: a class can be renamed
  // freely as long as its string stays, and a new component needs its own line here.
  registry.add<MainScreen>("MainScreen");
  registry.add<MainScreenUserPopup>("MainScreenUserPopup");
  registry.add<GamePlayUI>("GamePlayUI");
  registry.add<GamePlayClose>("GamePlayClose");
  registry.add<CategoryController>("CategoryController");
  registry.add<CommonWords_Mode>("CommonWords_Mode");
  registry.add<Book_Animation>("Book_Animation");
  registry.add<SelectCategories>("SelectCategories");
  registry.add<QuickFactsScrollManager>("QuickFactsScrollManager");
}
