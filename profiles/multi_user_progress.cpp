// The progress records of the profile store: report rows and the three reward lists of the
// current child, each kept to its newest entries, and the clearing of every child's rewards when
// the app starts a day or more after it was last started or ended.
#include "engine/core/log.h"
#include "profiles/child_name_rule.h"
#include "profiles/multi_user_controller.h"
#include "profiles/profile_documents.h"

#include <algorithm>

namespace {

constexpr const char* k_stickers = "StickersData";
constexpr const char* k_stamps = "StampsData";
constexpr const char* k_gifts = "GiftsData";
constexpr const char* k_reports = "ReportData";
constexpr float k_reset_step_seconds = 0.2f;

size_t count_elements_below(pugi::xml_node node) {
  size_t count = 0;
  for_each_element_below(node, [&](const pugi::xml_node&) { ++count; });
  return count;
}

bool has_element_below(pugi::xml_node section) {
  for (pugi::xml_node child : section.children())
    if (child.type() == pugi::node_element) return true;
  return false;
}

void empty_section(pugi::xml_node section) {
  section.remove_children();
  section.remove_attributes();
}

void add(pugi::xml_node entry, const char* name, const std::string& value) {
  entry.append_attribute(name).set_value(value.c_str());
}

} // namespace

LocalDateTime MultiUserController::GetCurrentDateTime() {
  return s_dateTimeSource ? s_dateTimeSource() : LocalDateTime::Now();
}

pugi::xml_node MultiUserController::NewEntry(const std::string& sectionName, const char* entryName) {
  pugi::xml_node section = Section(sectionName);
  if (!section) {
    wb::log_warning("profiles: the document of '{}' has no section '{}'; the entry is not written",
                    CurrentActiveChildName, sectionName);
    return {};
  }
  return section.append_child(entryName);
}

// Kept in memory when the save fails: the entry records something the child did, so it is not
// thrown away; the next save of this document that succeeds writes it with the rest.
void MultiUserController::KeepNewestAndSave(pugi::xml_node section) {
  if (count_elements_below(section) > k_section_limit) section.remove_child(section.first_child());
  if (wb::Result<void> saved = SaveCurrentUser(); !saved)
    wb::log_error("profiles: a progress entry of '{}' is kept in memory but not on the disk: {}",
                  CurrentActiveChildName, saved.error().text());
}

void MultiUserController::OnWriteReportData(const std::string& Equation, const std::string& ModeName,
                                            std::int32_t Retry) {
  // Two readings of the clock, the date first.
  std::string date = GetCurrentDateTime().ToDateText();
  std::string time = GetCurrentDateTime().ToTimeText();
  pugi::xml_node row = NewEntry(k_reports, "Report");
  if (!row) return;
  add(row, "Date", date);
  add(row, "time", time);
  add(row, "Equation", Equation);
  add(row, "ModeName", ModeName);
  add(row, "Retry", std::to_string(Retry));
  KeepNewestAndSave(row.parent());
}

void MultiUserController::OnWriteStickersData(const std::string& name, const std::string& parentName) {
  isEnableShowCase = true;
  pugi::xml_node sticker = NewEntry(k_stickers, "Sticker");
  if (!sticker) return;
  add(sticker, "StickerName", name);
  add(sticker, "StickerParentName", parentName);
  KeepNewestAndSave(sticker.parent());
}

void MultiUserController::OnWriteStampData(const std::string& name, const std::string& parentName) {
  isEnableShowCase = true;
  pugi::xml_node stamp = NewEntry(k_stamps, "Stamp");
  if (!stamp) return;
  add(stamp, "StampName", name);
  add(stamp, "StampParentName", parentName);
  KeepNewestAndSave(stamp.parent());
}

void MultiUserController::OnWriteGiftData(const std::string& name) {
  isEnableShowCase = true;
  pugi::xml_node gift = NewEntry(k_gifts, "Gift");
  if (!gift) return;
  add(gift, "GiftName", name);
  KeepNewestAndSave(gift.parent());
}

pugi::xml_node MultiUserController::getCurrentChildData(const std::string& NameData) const { return Section(NameData); }

// Kept in memory when the save fails: the section is due to be empty (the reset rule says so),
// and the next save that succeeds writes it empty, so the event still tells the truth.
void MultiUserController::onCurrentChildData(const std::string& NameData, bool isSaveFile) {
  empty_section(Section(NameData));
  if (wb::Result<void> saved = isSaveFile ? SaveCurrentUser() : wb::Result<void>(); !saved)
    wb::log_error("profiles: '{}' of '{}' is emptied in memory but not on the disk: {}", NameData,
                  CurrentActiveChildName, saved.error().text());
  if (onRemoveCurrentChildData.has_subscribers()) onRemoveCurrentChildData.raise(NameData);
}

bool MultiUserController::isGiveShowCaseCount() const {
  if (!xdoc_currentUser) return false;
  return has_element_below(Section(k_stickers)) || has_element_below(Section(k_gifts)) ||
         has_element_below(Section(k_stamps));
}

// Three sections emptied, one save, three events.
void MultiUserController::ClearRewardsOfCurrentChild() {
  onCurrentChildData(k_stickers, false);
  onCurrentChildData(k_stamps, false);
  onCurrentChildData(k_gifts, true);
}

void MultiUserController::CheckForLastOpenedDate() {
  const LocalDateTime now = GetCurrentDateTime();
  const std::string nowText = now.ToGeneralText();
  const std::string stored = StoredPreferences::Get(StoredPreferences::LastOpenedDate, nowText);
  std::optional<LocalDateTime> last = LocalDateTime::ParseGeneralText(stored);
  if (!last) {
    // Not a text this store wrote (another form, or damaged): count it as absent, so nothing is
    // cleared on a guess.
    wb::log_warning("profiles: the last-opened date cannot be read; it counts as now");
    last = now;
  }
  if (now.WholeHoursSince(*last) < stickerResetHours) {
    isEnableShowCase = isGiveShowCaseCount();
  } else {
    isEnableShowCase = false;
    ClearRewardsOfCurrentChild();
    start_sequence("OnResetData", OnResetData());
  }
  // A preference, not a document: the preference store writes it with its own save.
  StoredPreferences::Set(StoredPreferences::LastOpenedDate, nowText);
}

// One child per step, 0.2 seconds apart, so that a long list does not hold up a frame. Each child's
// document is read from its file, cleared and saved; the current child's is in memory. A child that
// became current after the sequence began is cleared in memory and saved, or its next save would
// write back the rewards this sequence took from its file.
wb::Sequence MultiUserController::OnResetData() {
  FileNameList = LoadCreatedUserDataFromAddUser();
  if (auto current = std::find(FileNameList.begin(), FileNameList.end(), CurrentActiveChildName);
      current != FileNameList.end())
    FileNameList.erase(current);
  i = 0;
  while (static_cast<size_t>(i) < FileNameList.size()) {
    const std::string& name = FileNameList[static_cast<size_t>(i)];
    if (name == CurrentActiveChildName) {
      ClearRewardsOfCurrentChild();
      isEnableShowCase = isGiveShowCaseCount();
    } else if (ChildNameRule::IsUsable(name)) {
      const std::string file = name + ".xml";
      if (XmlDocument other = ProfileDocuments::ReadStored(file)) {
        for (const char* section : {k_stickers, k_stamps, k_gifts}) empty_section(other.root().child(section));
        // Nothing of this child is in memory: a failed save leaves its file as it was.
        if (wb::Result<void> saved = ProfileDocuments::Save(other, file); !saved)
          wb::log_error("profiles: the rewards of '{}' are not cleared: {}", name, saved.error().text());
      }
    }
    co_await wb::wait_seconds(k_reset_step_seconds);
    ++i;
  }
}
