#pragma once

#include "app/singleton.h"
#include "engine/core/event.h"
#include "engine/core/registered.h"
#include "engine/core/result.h"
#include "engine/core/translation.h"
#include "engine/time/sequence.h"
#include "profiles/local_date_time.h"
#include "storage/stored_preferences.h"
#include "storage/xml_document.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The profile store: the children of this device, which one is current, each child's per-child
// values and progress records, kept in enciphered documents of the private data directory
// ("UserData.xml" listing the children, and one "<name>.xml" per child). Every change is saved at
// once, whole. It is the only reader and writer of these files; screens follow its events.
//
// A save that fails is logged and never passes for a success: each operation says beside it
// whether its change is then rolled back (adding, renaming and deleting a child, a per-child
// value) or kept in memory for the next save that succeeds (the active mark, progress records,
// emptied sections). A change that is rolled back raises no event.
//
// Child names are the stems of their files, so only names of ChildNameRule's shape ever become a
// file: an add or rename to another name is refused with a log line, and selecting such a name
// selects the default child instead.
//
// Adding, renaming and deleting a child are whole across the list and the documents: each writes
// its intent down first (ChildChangeJournal), and a start after a crash on the way finishes or
// undoes it, so the list always names exactly the child documents. A document left under a new
// child's name is kept aside first, so that no child starts with another's progress. A change
// that is refused keeps its reason for the forms (TakeFailureForParents).
//
// No child's document is lost to the list: a list of children that has to be made again (missing
// or unreadable) lists the child documents still in the data directory, and a rename onto a file
// that belongs to no listed child moves that file aside first; a rename onto another child's name
// is refused.
struct RestoredChild;

class MultiUserController : public wb::Registered<MultiUserController, Singleton<MultiUserController>> {
public:
  // Raised after the current child or the list of children changed.
  static inline wb::Event<> onCurrentChildChange;
  // Raised after a switch of the current child and after a mode value changed.
  static inline wb::Event<> onVisibleModeChange;
  // Raised with a section's name after that section of the current child's document was emptied.
  static inline wb::Event<std::string> onRemoveCurrentChildData;
  // Raised just before the current child changes, except while the store is being created.
  static inline wb::Event<> onLoadChildData;
  // Raised on request of the parents' screens.
  static inline wb::Event<> onMoreAppData;

  static inline const std::string DefaultChildName{StoredPreferences::CurrentActiveChild.default_value};
  std::string CurrentActiveChildName = DefaultChildName;
  bool isEnableShowCase = false;
  bool isLoadFirstTime = false;
  static constexpr std::int32_t stickerResetHours = 24;
  static inline const std::string allUserData_XML_Name = "UserData.xml";
  std::string currentUser_XML_Name = ".xml";
  XmlDocument xdoc_allUserData;
  XmlDocument xdoc_currentUser;

  // The reset sequence's list of children still to clear, and its place in it.
  std::vector<std::string> FileNameList;
  std::int32_t i = 0;

  // The templates of the two documents in the resource folder.
  static constexpr const char* k_all_users_template = "DataFiles/UserData";
  static constexpr const char* k_child_template = "DataFiles/DefaultChildUser";

  // Children.
  std::vector<std::string> LoadCreatedUserDataFromAddUser() const;
  std::int32_t CheckUsersCount() const;
  // True when a child of that name exists, letter case (of any script) and Unicode form aside, and
  // for "UserData" in any case.
  bool IsStudentAddAlready(const std::string& StudentName) const;
  void OnAddNewUser(const std::string& StudentName, bool IsCurrentActive);
  // Adds a child with the given document instead of a fresh one (a child restored from a backup),
  // whole as OnAddNewUser adds one; the child is not selected.
  void OnAddRestoredUser(const std::string& StudentName, const XmlDocument& document);
  // The children of a restored backup, whole: each is added (not selected) or replaces the document
  // of the child of its name, and either all of it is written or none of it. The restore is
  // written down first with every document, so a start after a crash on the way writes it again
  // whole; a save that fails undoes what was written. A refusal keeps its reason for the forms.
  void OnRestoreUsers(const std::vector<RestoredChild>& children);
  void OnEditUserDetails(const std::string& newXmlName, const std::string& oldXmlName);
  void OnDeleteXml(const std::string& StudentName);
  void SetCurrentActiveChild(const std::string& childName, bool isChildChange);
  void ToSetBoolValuesOfUsers(const std::string& StudentName);

  // Per-child values of the current child.
  std::int32_t GetCurrentChildValueInt(const std::string& PrefsName) const;
  std::string GetCurrentChildValueString(const std::string& PrefsName) const;
  bool GetCurrentChildValueBool(const std::string& PrefsName) const;
  float GetCurrentChildValueFloat(const std::string& PrefsName) const;
  void SetCurrentChildValue(const std::string& PrefsName, const std::string& Value, bool isSaveFile);
  // Sets a per-child value that documents written before the value existed lack: the element is
  // added to the values when missing, then set, and the document saved. True when it stands;
  // false, with the document as it was, without a document or when the save fails.
  bool SetCurrentChildAddedValue(const std::string& PrefsName, const std::string& Value);
  void SetCurrentChildModeValue(const std::string& PrefsName, const std::string& Value, bool isSaveFile);

  void SaveAllChildDataXML();
  void SaveCurrentActiveChildDataXML();
  void RemoveChildFromAllUserData(const std::string& childName);
  void onMoreAppOptionClicked();

  // Why the last add, rename or delete was not done, in a sentence for a parent, once: the forms
  // show it. Nothing when it was done, or was refused for a reason the forms show themselves.
  std::optional<std::string> TakeFailureForParents();
  static constexpr const char* k_failure_without_reason = wb::tr_noop("Not saved: a file is in the way. Try again.");

  // Progress records.
  void OnWriteReportData(const std::string& Equation, const std::string& ModeName, std::int32_t Retry);
  void OnWriteStickersData(const std::string& name, const std::string& parentName);
  void OnWriteStampData(const std::string& name, const std::string& parentName);
  void OnWriteGiftData(const std::string& name);
  // The live section of the current document (not a copy), or a null node.
  pugi::xml_node getCurrentChildData(const std::string& NameData) const;
  void onCurrentChildData(const std::string& NameData, bool isSaveFile);
  bool isGiveShowCaseCount() const;
  void CheckForLastOpenedDate();
  wb::Sequence OnResetData();
  static LocalDateTime GetCurrentDateTime();

  // Where GetCurrentDateTime reads the local clock; tests put a clock of their own here.
  static inline std::function<LocalDateTime()> s_dateTimeSource;
  // A section holds at most this many entries; the oldest goes first.
  static constexpr size_t k_section_limit = 50;

  static void bind(wb::ClassBinder<MultiUserController>& c);

protected:
  void on_create() override;
  void on_destroy() override;

private:
  void AddChild(const std::string& StudentName, bool IsCurrentActive, const XmlDocument* document);
  void LoadDocuments();
  void MakeListOfChildrenAgain();
  void ResolveInterruptedChange();
  // Writes every document of a restore and lists the added children; done again by a start that
  // finds the restore's note, it changes nothing that is already done.
  wb::Result<void> WriteRestoredChildren(const std::vector<RestoredChild>& children);
  // Logs why a change was not made and keeps the parents' sentence for the form.
  void Refuse(const char* change, const std::string& name, std::optional<wb::Error> failure);
  // False when a stray document under the new name stays in the way (it could not be moved).
  bool MoveStrayDocumentAside(const std::string& newXmlName, const std::string& oldXmlName);
  void ReadCurrentChildDocument();
  wb::Result<void> SaveAllUsers();
  wb::Result<void> SaveCurrentUser();
  // SetCurrentChildValue, telling whether the value stands (it is rolled back when its save fails).
  wb::Result<void> StoreCurrentChildValue(const std::string& PrefsName, const std::string& Value, bool isSaveFile);
  pugi::xml_node Section(const std::string& name) const;
  // A new last entry of a section of the current document, or a null node without that section.
  pugi::xml_node NewEntry(const std::string& sectionName, const char* entryName);
  void KeepNewestAndSave(pugi::xml_node section);
  void ClearRewardsOfCurrentChild();
  void AskAudioToReadSwitches(bool announce);

  std::optional<std::string> m_failureForParents;
};
