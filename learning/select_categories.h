#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

#include <cstdint>
#include <optional>
#include <string>

// The category picker: one button per category, whose object name carries the category's id
// after its first "_" ("Category_7"), and a close button.
class SelectCategories : public wb::Registered<SelectCategories> {
public:
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_start_game_delay = 0.2f;
  static constexpr float k_close_delay = 0.5f;

  void onCategoriesPressed(wb::Object* pressed);
  void StartGame();
  void onCloseButtonPressed(wb::Object* pressed);
  void Close();

  // The decimal id after the name's first "_" (up to a second one), or nothing.
  static std::optional<std::int32_t> CategoryIdFromName(const std::string& name);

  static void bind(wb::ClassBinder<SelectCategories>& c);

protected:
  // Each button's "Icon" shows the picture of its category's first word.
  void on_create() override;

private:
  static void ShowCategoryPicture(wb::Object& button, std::int32_t id);
  // The heading in the child's language: the template's "Title-" + language in place of "Title".
  static void ShowTitleIn(wb::Object& panel, const std::string& language);
  // A category button's label in the child's language.
  static void ShowCategoryName(wb::Object& button, std::int32_t id, const std::string& language);
};
