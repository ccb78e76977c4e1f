#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/image.h"

#include <cstdint>
#include <string>
#include <vector>

// The child list popup ("AddEditUser"): one row per child, the child added last on top, the
// current child's row selected. A row's toggle selects its child at once; its buttons open the
// rename form and the delete confirmation; the popup's buttons add a child, share the app and
// close. The list follows the profile store's changes while it is open.
class AddEditUserPopUp : public wb::Registered<AddEditUserPopUp> {
public:
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_add_delay = 0.4f;
  static constexpr float k_row_delay = 0.3f;
  static constexpr float k_close_delay = 0.4f;
  static constexpr float k_share_delay = 0.5f;
  // A device keeps at most this many children: the add button hides once they exist.
  static constexpr std::int32_t k_children_limit = 20;
  // Rows stack from the top of the list, this far apart.
  static constexpr float k_row_height = 80.0f;
  static constexpr float k_scroll_margin = 25.0f;
  static constexpr wb::Color k_selected_colour{255 / 255.0f, 146 / 255.0f, 56 / 255.0f, 1.0f};
  static constexpr wb::Color k_not_selected_colour{31 / 255.0f, 72 / 255.0f, 148 / 255.0f, 1.0f};
  static inline const std::string k_share_application = "General";

  wb::Ref<wb::Object> AddChildSettingScreen;
  wb::Ref<wb::Object> OptionSelection;
  wb::Ref<wb::Object> HintImage;
  wb::Ref<wb::Object> goStudentDetail;
  wb::Ref<wb::Object> Addbtn;
  wb::Ref<wb::Image> StopToggle;
  std::vector<std::string> lstStudentName;
  wb::Ref<wb::Object> selectChild;
  std::string CurrentChildName;
  std::int32_t TotalChildUserCount = 1;
  bool isChildChange = false;

  void OnAddBtnClick(wb::Object* pressed);
  void OnEditClicked(wb::Object* pressed);
  void OnDeleteClicked(wb::Object* pressed);
  void OnBoolChange(wb::Object* toggle);
  void OnClosebtnClick(wb::Object* pressed);
  void onShareClick(wb::Object* pressed);
  void DestroyHelp();
  void SetScrollPosition(bool checkFromNew);

  // The row of the named child, or nothing.
  wb::Object* RowOf(const std::string& childName) const;

  static void bind(wb::ClassBinder<AddEditUserPopUp>& c);

  // An open list whose rows stay as they are lets the window rest.
  bool needs_update() const override;

protected:
  void on_enable() override;
  void on_disable() override;
  void on_start() override;
  // Lays the rows out from the top and makes the list as tall as they are, whenever the rows
  // changed since the last layout; the scroll view around the list keeps its scroll in range.
  void on_update() override;

private:
  void OnCurrentChildChange();
  void ReloadNames();
  void AddRow(const std::string& name);
  void MoveSelectionTo(const std::string& name);
  void ShowRowSelected(wb::Object* row, bool selected);
  void BlockRows(bool blocked);
  wb::Object* RowContaining(wb::Object* control) const;
  static bool PressRowButton(wb::Object* animated);
  static void OpenAddForm();

  // Fills `into` with the list's shown rows from the top (reusing its storage); false when the list
  // is gone.
  bool ReadShownRows(std::vector<wb::Object*>& into) const;
  // Makes the list as tall as that many rows.
  void SizeList(size_t rows) const;

  wb::SubscriptionId m_subscription{};
  mutable std::vector<wb::Object*> m_asked;
  // The rows as the last layout placed them; they count only while m_has_layout, which a new row
  // clears.
  std::vector<wb::Object*> m_laid_out;
  bool m_has_layout = false;
};
