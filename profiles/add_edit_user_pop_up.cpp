/*
 * Keeps one row object per child in step with the profile store, using the child's name as the key
 * between the two. A toggle press moves the selection and then tells the store; a change in the
 * store comes back through OnCurrentChildChange, which adds missing rows and moves the selection.
 * Both paths share isChildChange: while it is false, toggles switched by the code are not taken
 * for presses. Adding rows does not place them; on_update does that when the shown rows differ
 * from the last layout.
 */
#include "profiles/add_edit_user_pop_up.h"

#include "audio/audio_manager.h"
#include "effects/common_animation_controller.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"
#include "profiles/app_share_call.h"
#include "profiles/delete_user_data_popup.h"
#include "profiles/edit_user_details.h"
#include "profiles/multi_user_controller.h"
#include "storage/stored_preferences.h"

#include <algorithm>

namespace {
void click_sound() {
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
}
void press_animation(wb::Object* animated) {
  if (auto* animations = CommonAnimationController::Instance(); animations && animated)
    animations->Object_Scale_Animation(animated, 0.0f);
}
} // namespace

void AddEditUserPopUp::bind(wb::ClassBinder<AddEditUserPopUp>& c) {
  c.field("AddChildSettingScreen", &AddEditUserPopUp::AddChildSettingScreen);
  c.field("OptionSelection", &AddEditUserPopUp::OptionSelection);
  c.field("HintImage", &AddEditUserPopUp::HintImage);
  c.field("goStudentDetail", &AddEditUserPopUp::goStudentDetail);
  c.field("Addbtn", &AddEditUserPopUp::Addbtn);
  c.field("StopToggle", &AddEditUserPopUp::StopToggle);
  c.method("OnAddBtnClick", &AddEditUserPopUp::OnAddBtnClick);
  c.method("OnEditClicked", &AddEditUserPopUp::OnEditClicked);
  c.method("OnDeleteClicked", &AddEditUserPopUp::OnDeleteClicked);
  c.method("OnBoolChange", &AddEditUserPopUp::OnBoolChange);
  c.method("OnClosebtnClick", &AddEditUserPopUp::OnClosebtnClick);
  c.method("onShareClick", &AddEditUserPopUp::onShareClick);
  c.method("DestroyHelp", &AddEditUserPopUp::DestroyHelp);
}

// The subscription holds a bare pointer to this popup, so on_disable has to end it. Changes made
// while the popup is disabled are not followed.
void AddEditUserPopUp::on_enable() {
  m_subscription = MultiUserController::onCurrentChildChange.subscribe([this] { OnCurrentChildChange(); });
}

void AddEditUserPopUp::on_disable() { MultiUserController::onCurrentChildChange.unsubscribe(m_subscription); }

void AddEditUserPopUp::on_start() {
  // Kept false until the rows stand, so that a toggle notice raised while they are built does not
  // select a child in the store.
  isChildChange = false;
  BlockRows(true);
  MultiUserController* store = MultiUserController::Instance();
  // Set before any row is added, because MoveSelectionTo uses it to find the row to turn off.
  CurrentChildName = store ? store->CurrentActiveChildName : std::string();
  ReloadNames();
  if (wb::Object* hint = HintImage.get())
    hint->set_active(StoredPreferences::Get(StoredPreferences::IsFirstTimeUserAdd) == 0);
  // Each row goes in as first sibling, so the order is reversed: names A, B, C show as C, B, A
  // from the top.
  for (const std::string& name : lstStudentName) AddRow(name);
  SetScrollPosition(false);
  isChildChange = true;
  BlockRows(false);
}

void AddEditUserPopUp::ReloadNames() {
  MultiUserController* store = MultiUserController::Instance();
  lstStudentName = store ? store->LoadCreatedUserDataFromAddUser() : std::vector<std::string>{};
  TotalChildUserCount = static_cast<std::int32_t>(lstStudentName.size());
}

void AddEditUserPopUp::AddRow(const std::string& name) {
  wb::Object* original = goStudentDetail.get();
  wb::Object* list = OptionSelection.get();
  if (!original || !list) return;
  wb::Object& row = object().world().instantiate(*original, list);
  // The object's name is the row's key: RowOf finds the row by it and OnBoolChange passes it to
  // the store as the child.
  row.set_name(name);
  row.set_as_first_sibling();
  row.transform().set_local_scale(wb::Vec3::one());
  if (auto* rect = row.get_component<wb::RectTransform>()) rect->set_anchored_position_3d({0.0f, 0.0f, 0.0f});
  if (wb::Object* label = row.find_child("Text"))
    if (auto* text = label->get_component<wb::Text>()) text->set_text(name);
  row.set_active(true);
  // A new row may take the place and even the address of one just deleted: lay out afresh.
  m_has_layout = false;
  MultiUserController* store = MultiUserController::Instance();
  // Only the store's current child is selected here; other rows keep the look of the template.
  if (store && name == store->CurrentActiveChildName) MoveSelectionTo(name);
}

// The row of `name` becomes the selected one; the one selected before is turned off.
void AddEditUserPopUp::MoveSelectionTo(const std::string& name) {
  if (name != CurrentChildName) {
    ShowRowSelected(RowOf(CurrentChildName), false);
    CurrentChildName = name;
  }
  // Runs even when the name has not changed, so that a row just created for the current child gets
  // the selected look.
  ShowRowSelected(RowOf(CurrentChildName), true);
}

// Callers set isChildChange to false first, because switching the toggle here may call
// OnBoolChange. A null row is accepted, since the child selected before may no longer have one.
void AddEditUserPopUp::ShowRowSelected(wb::Object* row, bool selected) {
  if (!row) return;
  if (wb::Object* toggle = row->find_child("Toggle"))
    if (auto* t = toggle->get_component<wb::Toggle>()) t->set_is_on(selected);
  if (wb::Object* label = row->find_child("Text"))
    if (auto* text = label->get_component<wb::Text>())
      text->set_color(selected ? k_selected_colour : k_not_selected_colour);
}

// Destroyed rows can still be among the list's children; they are skipped so that a name used
// again does not find the old row.
wb::Object* AddEditUserPopUp::RowOf(const std::string& childName) const {
  wb::Object* list = OptionSelection.get();
  if (!list) return nullptr;
  for (size_t i = 0; i < list->child_count(); ++i) {
    wb::Object* row = list->child(i);
    if (!row->is_destroyed() && row->name() == childName) return row;
  }
  return nullptr;
}

// Climbs from the pressed control to the ancestor that is a direct child of the list, so a control
// may sit at any depth in its row. A control outside the list gives null.
wb::Object* AddEditUserPopUp::RowContaining(wb::Object* control) const {
  wb::Object* list = OptionSelection.get();
  for (wb::Object* o = control; o && list; o = o->parent())
    if (o->parent() == list) return o;
  return nullptr;
}

void AddEditUserPopUp::BlockRows(bool blocked) {
  if (wb::Image* blocker = StopToggle.get()) blocker->set_raycast_target(blocked);
}

void AddEditUserPopUp::SetScrollPosition(bool /*checkFromNew*/) {
  const auto at = std::find(lstStudentName.begin(), lstStudentName.end(), CurrentChildName);
  const std::int32_t index = at == lstStudentName.end() ? -1 : static_cast<std::int32_t>(at - lstStudentName.begin());
  // The newest child is last in the names but first on screen, so the place counts from the end:
  // of 10 children, index 2 has place 8. The offset is then 80 * 8 - 80 - 25 = 535, which leaves
  // 25 units of the row above in view. Places 1 to 3, and lists of fewer than 4, stay at the top.
  const std::int32_t place = TotalChildUserCount - index;
  const float y = TotalChildUserCount < 4 || place < 4 ? 0.0f : k_row_height * place - k_row_height - k_scroll_margin;
  // Sized for its rows before it scrolls: the scroll view keeps the scroll within the rows.
  if (ReadShownRows(m_asked)) SizeList(m_asked.size());
  if (wb::Object* list = OptionSelection.get())
    if (auto* rect = list->get_component<wb::RectTransform>()) rect->set_anchored_position_3d({0.0f, y, 0.0f});
  // With 19 children the button still shows; with 20 it is hidden.
  if (wb::Object* add = Addbtn.get()) add->set_active(TotalChildUserCount < k_children_limit);
}

// Runs on the store's notice and is also called by OnBoolChange. With isChildChange false it skips
// the reload and only unblocks the rows and sets the flag again; this ends a selection that began
// with a toggle.
void AddEditUserPopUp::OnCurrentChildChange() {
  BlockRows(true);
  if (isChildChange) {
    isChildChange = false;
    ReloadNames();
    MultiUserController* store = MultiUserController::Instance();
    const std::string current = store ? store->CurrentActiveChildName : std::string();
    // This loop adds and selects rows but removes none. AddRow selects a new row itself if it is
    // the current child's, so only existing rows need MoveSelectionTo here.
    for (const std::string& name : lstStudentName) {
      if (!RowOf(name))
        AddRow(name);
      else if (name == current)
        MoveSelectionTo(name);
    }
    SetScrollPosition(false);
  }
  BlockRows(false);
  isChildChange = true;
}

void AddEditUserPopUp::OnBoolChange(wb::Object* toggle) {
  // Drops the notices caused by ShowRowSelected, such as the old row's toggle going off when
  // another child is chosen.
  if (!isChildChange || !toggle) return;
  click_sound();
  wb::Object* row = RowContaining(toggle);
  auto* t = toggle->get_component<wb::Toggle>();
  if (!row || !t) return;
  const std::string name = row->name();
  isChildChange = false;
  BlockRows(true);
  if (t->is_on()) {
    MoveSelectionTo(name);
    // The store's change notice comes back while isChildChange is false: it only unblocks.
    if (MultiUserController* store = MultiUserController::Instance()) store->SetCurrentActiveChild(name, true);
    // The flag is still false if there is no store or it sent no notice. Without this call the
    // rows would stay blocked and later toggles would be ignored.
    if (!isChildChange) OnCurrentChildChange();
  } else if (name == CurrentChildName) {
    // The selected row stays selected: there is always a current child.
    ShowRowSelected(row, true);
    isChildChange = true;
    BlockRows(false);
  } else {
    // A row that was not selected has gone off, which changes nothing; only the flag and the block
    // set above are taken back.
    isChildChange = true;
    BlockRows(false);
  }
}

bool AddEditUserPopUp::ReadShownRows(std::vector<wb::Object*>& into) const {
  wb::Object* list = OptionSelection.get();
  if (!list) return false;
  into.clear();
  for (size_t i = 0; i < list->child_count(); ++i) {
    wb::Object* row = list->child(i);
    // Hidden rows are left out, so they take no place in the layout and do not add to the list's
    // height.
    if (!row->is_destroyed() && row->active_self()) into.push_back(row);
  }
  return true;
}

// The list is as tall as its rows, so that its scroll view knows how far it may scroll.
void AddEditUserPopUp::SizeList(size_t rows) const {
  wb::Object* list = OptionSelection.get();
  auto* rect = list ? list->get_component<wb::RectTransform>() : nullptr;
  if (rect) rect->set_size_delta({rect->size_delta().x, k_row_height * static_cast<float>(rows)});
}

bool AddEditUserPopUp::needs_update() const {
  if (!ReadShownRows(m_asked)) return false;
  // Rows are compared by address and order, so a row added, removed, hidden or moved asks for a
  // new layout.
  return !m_has_layout || m_asked != m_laid_out;
}

void AddEditUserPopUp::on_update() {
  if (!ReadShownRows(m_asked)) return;
  if (m_has_layout && m_asked == m_laid_out) return;
  // Places count from 0 downwards: the fourth row has place 3 and y = -240.
  for (size_t place = 0; place < m_asked.size(); ++place)
    if (auto* rect = m_asked[place]->get_component<wb::RectTransform>())
      rect->set_anchored_position({0.0f, -k_row_height * static_cast<float>(place)});
  SizeList(m_asked.size());
  // Swapped, not copied: both lists keep their storage from frame to frame.
  std::swap(m_laid_out, m_asked);
  m_has_layout = true;
}

// Callers must stop on false, which means that input is locked and nothing was played or animated.
// The 0.5 s lock is at least as long as the delay of each action started after it, so a second
// press cannot slip in before the first has acted.
bool AddEditUserPopUp::PressRowButton(wb::Object* animated) {
  if (!InputController::canInput()) return false;
  InputController::DisableInputForDelay(k_press_lock);
  click_sound();
  press_animation(animated);
  return true;
}

void AddEditUserPopUp::OnAddBtnClick(wb::Object* pressed) {
  if (!InputController::canInput()) return;
  click_sound();
  InputController::DisableInputForDelay(k_press_lock);
  press_animation(pressed);
  DestroyHelp();
  // The "Txt-ADD" marker is hidden at the first press, and the stored flag keeps later presses
  // from looking for it. The flag is set only if AddChildSettingScreen is there, but even when it
  // has no marker.
  if (StoredPreferences::Get(StoredPreferences::DoesAddBtnClickedOnce) == 0)
    if (wb::Object* control = AddChildSettingScreen.get()) {
      if (wb::Object* marker = control->find_child("Txt-ADD")) marker->set_active(false);
      StoredPreferences::Set(StoredPreferences::DoesAddBtnClickedOnce, 1);
    }
  AddChildSettingScreen.reset();
  invoke("OpenAddForm", k_add_delay, [] { OpenAddForm(); });
}

void AddEditUserPopUp::OpenAddForm() {
  if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen("AddUserDetails", false, true);
}

void AddEditUserPopUp::OnEditClicked(wb::Object* pressed) {
  wb::Object* row = RowContaining(pressed);
  // The row is looked up first, so a press from outside the list makes no sound and locks nothing.
  if (!row || !PressRowButton(row->find_child("btn_EditStudentName"))) return;
  // Carries the row across the delay to the form. OnDeleteClicked uses the same field, and the
  // input lock keeps the two from overwriting each other's row.
  selectChild = row;
  invoke("OpenEditForm", k_row_delay, [this] {
    StackManager* stack = StackManager::Instance();
    wb::Object* form = stack ? stack->SpawnUIScreen("EditUserDetails", false, true) : nullptr;
    if (auto* edit = form ? form->get_component<EditUserDetails>() : nullptr) edit->currentSelectObject = selectChild;
    selectChild.reset();
  });
}

void AddEditUserPopUp::OnDeleteClicked(wb::Object* pressed) {
  MultiUserController* store = MultiUserController::Instance();
  // The last child is never deleted: the press does nothing at all.
  if (!store || store->CheckUsersCount() <= 1) return;
  wb::Object* row = RowContaining(pressed);
  if (!row || !PressRowButton(row->find_child("btn_DeleteStudent"))) return;
  // Handed to the confirmation popup after 0.3 s and then cleared, whether or not the popup
  // opened.
  selectChild = row;
  invoke("OpenDeleteConfirmation", k_row_delay, [this] {
    StackManager* stack = StackManager::Instance();
    wb::Object* popup = stack ? stack->SpawnUIScreen("DeleteUserFromGame", false, true) : nullptr;
    if (auto* confirm = popup ? popup->get_component<DeleteUserDataPopup>() : nullptr)
      confirm->ObjToDelete = selectChild;
    selectChild.reset();
  });
}

void AddEditUserPopUp::OnClosebtnClick(wb::Object* pressed) {
  if (!PressRowButton(pressed)) return;
  // Captures nothing of this popup; the stack is looked up again when the delay ends.
  invoke("Close", k_close_delay, [] {
    if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
  });
}

void AddEditUserPopUp::onShareClick(wb::Object* pressed) {
  if (!PressRowButton(pressed)) return;
  invoke("Share", k_share_delay, [] { AppShareCall::Share(k_share_application); });
}

void AddEditUserPopUp::DestroyHelp() {
  // Hides the hint without destroying it, so a repeated call changes nothing.
  if (wb::Object* hint = HintImage.get()) hint->set_active(false);
}
