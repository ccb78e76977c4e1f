#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/dropdown.h"

#include <cstdint>
#include <string>
#include <vector>

// The child switcher of the home screen: a drop-down naming the current child first and the other
// children after it, in the order they were added. It stays hidden until a parent has confirmed
// the add or rename form once, so that a family with only the default child never sees it. While
// its list is open a black backdrop covers the screen; a tap on the backdrop closes the list.
// Choosing another child makes that child the current one.
class MainScreenUserPopup : public wb::Registered<MainScreenUserPopup> {
public:
  static constexpr float k_press_lock = 0.5f;

  wb::Ref<wb::Dropdown> DropDownBtn;
  std::vector<std::string> userName;
  wb::Ref<wb::Object> Img_BlackBG;

  void OnPointerClickClick();
  void OnSelectClick();
  void OnDropDown_UserChange(std::int32_t userIndex);
  void OnBlackBgClick();
  void LoadUserName();

  static void bind(wb::ClassBinder<MainScreenUserPopup>& c);

protected:
  void on_enable() override;
  void on_disable() override;
  void on_start() override;

private:
  // Shows the switcher and fills it, once a form has been confirmed; otherwise leaves it hidden.
  void Refresh();
  void CloseList();
  bool BackdropShown() const;
};
