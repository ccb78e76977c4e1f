/*
 * Fills in the category tiles when the picker is created and turns a press on one into the start
 * of play. The id in a button's name is the link: CategoryIdFromName reads it for the picture and
 * label, and again for the press. onCategoriesPressed stores the choice in GameUIController, and
 * after a short delay StartGame swaps the picker for the play screen. Both press handlers take the
 * input lock, which holds off a second press while the delayed call waits.
 */
#include "learning/select_categories.h"

#include "app/game_ui_controller.h"
#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "learning/category_controller.h"
#include "learning/common_words_mode.h"
#include "learning/word_language.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/ui/image.h"

#include <charconv>

void SelectCategories::bind(wb::ClassBinder<SelectCategories>& c) {
  c.method("onCategoriesPressed", &SelectCategories::onCategoriesPressed);
  c.method("StartGame", &SelectCategories::StartGame);
  c.method("onCloseButtonPressed", &SelectCategories::onCloseButtonPressed);
  c.method("Close", &SelectCategories::Close);
}

void SelectCategories::on_create() {
  wb::Object* panel = object().find_child("Panel");
  if (!panel) return;
  const std::string language = WordLanguage::CurrentChildLanguage();
  if (language != WordLanguage::k_english) ShowTitleIn(*panel, language);
  for (size_t i = 0; i < panel->child_count(); ++i) {
    wb::Object* button = panel->child(i);
    // Searching back from position 0 can match only at the start of the name, so the panel's other
    // children, such as the headings, are skipped.
    if (button->name().rfind("Category_", 0) != 0) continue;
    if (std::optional<std::int32_t> id = CategoryIdFromName(button->name())) {
      ShowCategoryPicture(*button, *id);
      // The template's labels are the English names, broken where they fit best.
      if (language != WordLanguage::k_english) ShowCategoryName(*button, *id, language);
    }
  }
}

void SelectCategories::ShowTitleIn(wb::Object& panel, const std::string& language) {
  wb::Object* title = panel.find_child("Title-" + language);
  // Checked before the English heading is hidden, so a language without its own heading keeps that
  // one.
  if (!title) return;
  if (wb::Object* english = panel.find_child("Title")) english->set_active(false);
  title->set_active(true);
}

void SelectCategories::ShowCategoryName(wb::Object& button, std::int32_t id, const std::string& language) {
  CategoryController* catalogue = CategoryController::Instance();
  wb::Object* label = button.find_child("Text");
  auto* text = label ? label->get_component<wb::Text>() : nullptr;
  if (!catalogue || !text) return;
  text->set_text(catalogue->GetCategoryNameInLanguage(catalogue->getCategoryNameFromId(id), language));
}

void SelectCategories::ShowCategoryPicture(wb::Object& button, std::int32_t id) {
  CategoryController* catalogue = CategoryController::Instance();
  wb::Object* icon = button.find_child("Icon");
  auto* image = icon ? icon->get_component<wb::Image>() : nullptr;
  if (!catalogue || !image) return;
  const std::string name = catalogue->getCategoryNameFromId(id);
  const std::vector<std::string> words = catalogue->getCategoryDataFromName(name);
  // The family's own words have a tile only while there are some.
  if (id == CategoryController::k_our_words_id) button.set_active(!words.empty());
  // Must follow the visibility change above, which needs the empty case; words.front() below needs
  // a word.
  if (words.empty()) return;
  // The same pictures the cards show.
  std::optional<wb::Picture> picture = catalogue->GetFamilyPicture(words.front());
  // The card's sprite is tried only when there is no family picture; with neither, the icon stays
  // as it is.
  if (!picture) picture = catalogue->GetSpriteFromSpriteName(CommonWords_Mode::PictureName(name, words.front()));
  if (picture) image->set_picture(std::move(*picture));
}

std::optional<std::int32_t> SelectCategories::CategoryIdFromName(const std::string& name) {
  const size_t first = name.find('_');
  if (first == std::string::npos) return std::nullopt;
  // Without a second "_" find gives npos, and min takes the name's end. "Category_7" has its "_"
  // at 8, so the digits run from 9 up to 10 and give 7; "Category_12_b" gives 12.
  const size_t end = std::min(name.find('_', first + 1), name.size());
  const char* begin = name.data() + first + 1;
  const char* stop = name.data() + end;
  std::int32_t id = 0;
  auto [at, error] = std::from_chars(begin, stop, id);
  // The whole range must be a number: "Category_7x" stops at the x and is refused, as are an empty
  // id and one too large for 32 bits.
  if (error != std::errc() || at != stop || begin == stop) return std::nullopt;
  return id;
}

void SelectCategories::onCategoriesPressed(wb::Object* pressed) {
  if (!InputController::canInput() || !pressed) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  // The half-second lock outlasts the 0.2-second wait for StartGame, so a double press does not
  // start play twice.
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(pressed);
  const std::optional<std::int32_t> id = CategoryIdFromName(pressed->name());
  if (!id) {
    // A fault of the picker's template: no play starts from such a button.
    wb::log_error("SelectCategories: button '{}' carries no category id", pressed->name());
    return;
  }
  GameUIController* ui = GameUIController::Instance();
  if (!ui) return;
  ui->SelectCategogyId = *id;
  // Set before StartGame runs, because GamePlayUI::StartGameMode builds its prefab path from this
  // name.
  ui->gameModeName = "CommonWords";
  ui->ShowBookAnimation(true);
  invoke("StartGame", k_start_game_delay, [this] { StartGame(); });
}

void SelectCategories::StartGame() {
  StackManager* stack = StackManager::Instance();
  if (!stack) return;
  // The picker goes first; with the play screen already on the stack, the back operation would
  // meet that one instead. No member is used after this call, so the method does not rely on the
  // picker still existing.
  stack->OnBackButtonPressed(true);
  stack->SpawnUIScreen("GamePlay", false, true);
}

void SelectCategories::onCloseButtonPressed(wb::Object* pressed) {
  if (!InputController::canInput()) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(pressed);
  invoke("Close", k_close_delay, [this] { Close(); });
}

void SelectCategories::Close() {
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
}
