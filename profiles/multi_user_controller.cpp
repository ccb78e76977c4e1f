#include "profiles/multi_user_controller.h"

#include "audio/audio_manager.h"
#include "audio/current_child_values.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/translation.h"
#include "profiles/child_change_journal.h"
#include "profiles/child_name_rule.h"
#include "profiles/profile_documents.h"
#include "storage/xml_parser.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <optional>

namespace {

constexpr const char* k_entry = "StudentName";
constexpr const char* k_name = "Name";
constexpr const char* k_is_active = "IsActive";
constexpr const char* k_values_section = "Prefference";
constexpr const char* k_value = "Value";

void set_attribute(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) attribute = node.append_attribute(name);
  attribute.set_value(value.c_str());
}

// Every entry anywhere below the document, in document order.
template <class Visit> void for_each_entry(pugi::xml_node root, Visit visit) {
  for_each_element_below(root, [&](pugi::xml_node node) {
    if (std::string_view(node.name()) == k_entry) visit(node);
  });
}

pugi::xml_node first_entry_named(pugi::xml_node root, const std::string& name) {
  return root.find_node([&](pugi::xml_node n) {
    return n.type() == pugi::node_element && std::string_view(n.name()) == k_entry &&
           name == n.attribute(k_name).value();
  });
}

// A decimal 32-bit integer with optional sign and surrounding blanks; 0 for anything else.
std::int32_t parse_int(std::string_view text) {
  text = wb::trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

template <class... Args> void raise_if_heard(wb::Event<Args...>& event, Args... args) {
  if (event.has_subscribers()) event.raise(args...);
}

// Marks the entry named `active` and no other.
void mark_active(pugi::xml_node root, const std::string& active) {
  for_each_entry(root, [&](pugi::xml_node e) {
    set_attribute(e, k_is_active, active == e.attribute(k_name).value() ? "true" : "false");
  });
}

void report_kept(const wb::Result<void>& saved, const std::string& change) {
  if (!saved) wb::log_error("profiles: {} is kept in memory but not on the disk: {}", change, saved.error().text());
}

} // namespace

void MultiUserController::bind(wb::ClassBinder<MultiUserController>& c) {
  c.method("onMoreAppOptionClicked", &MultiUserController::onMoreAppOptionClicked);
  c.method("SaveAllChildDataXML", &MultiUserController::SaveAllChildDataXML);
  c.method("SaveCurrentActiveChildDataXML", &MultiUserController::SaveCurrentActiveChildDataXML);
}

// The store keeps its own creation step: its object keeps its scene name and it is recorded when
// Instance is first asked for it.
void MultiUserController::on_create() {
  isLoadFirstTime = true;
  std::string stored = StoredPreferences::Get(StoredPreferences::CurrentActiveChild);
  if (!ChildNameRule::IsUsable(stored)) {
    // The name becomes a file name: anything but a plain child name falls back to the default child.
    wb::log_warning("profiles: the stored current child is not a usable child name; '{}' is used instead",
                    DefaultChildName);
    stored = DefaultChildName;
  }
  CurrentActiveChildName = stored;
  currentUser_XML_Name = stored + ".xml";
  StoredPreferences::Set(StoredPreferences::SelectChildName, "");
  // The sound switches reach the current child's values through this seam from now on.
  CurrentChildValues::Install(
      *this, [this](const std::string& name) { return GetCurrentChildValueInt(name); },
      [this](const std::string& name, const std::string& value, bool save) {
        SetCurrentChildValue(name, value, save);
      });
  XMLParser::RemoveLeftoverTemporaries();
  LoadDocuments();
  CheckForLastOpenedDate();
  AskAudioToReadSwitches(false);
  isLoadFirstTime = false;
}

void MultiUserController::on_destroy() {
  CurrentChildValues::Withdraw(*this);
  // A preference, not a document: the preference store writes it with its own save, which reports
  // its own failure.
  StoredPreferences::Set(StoredPreferences::LastOpenedDate, GetCurrentDateTime().ToGeneralText());
}

void MultiUserController::LoadDocuments() {
  xdoc_allUserData = ProfileDocuments::ReadStored(allUserData_XML_Name);
  ResolveInterruptedChange();
  if (!xdoc_allUserData) MakeListOfChildrenAgain();
  ReadCurrentChildDocument();
}

// A list made again must not orphan the children whose documents are still on the disk: they are
// listed again in file-name order, after the default child when that one is new, and the default
// child is selected as on a first start. The list reaches the disk only once it is whole, with that
// selection: a start cut short after an earlier, partial save would leave a list that the next
// start reads as good, and the children it lacks would never be listed again.
void MultiUserController::MakeListOfChildrenAgain() {
  const std::vector<std::string> stored = ProfileDocuments::StoredChildNames();
  xdoc_allUserData = XMLParser::ParseXML(k_all_users_template, XMLParser::FileLocation::ApplicationResource, false);
  pugi::xml_node root = xdoc_allUserData.root();
  if (!root) {
    wb::log_error("profiles: no list of children can be made: the template '{}' is missing", k_all_users_template);
    return;
  }
  auto list = [&](const std::string& name) {
    pugi::xml_node entry = root.append_child(k_entry);
    entry.append_attribute(k_name).set_value(name.c_str());
    entry.append_attribute(k_is_active).set_value("false");
  };
  if (std::find(stored.begin(), stored.end(), DefaultChildName) == stored.end()) list(DefaultChildName);
  for (const std::string& name : stored)
    if (!IsStudentAddAlready(name)) list(name);
  if (ProfileDocuments::IsUnreadable(allUserData_XML_Name))
    wb::log_error("profiles: the list of children may not be read; for now it lists the {} child documents found on "
                  "the disk, and the file is left as it is",
                  stored.size());
  else if (!stored.empty())
    wb::log_info("profiles: the list of children was made again with {} child documents found on the disk",
                 stored.size());
  SetCurrentActiveChild(DefaultChildName, true);
}

void MultiUserController::ReadCurrentChildDocument() {
  if (XmlDocument stored = ProfileDocuments::ReadStored(currentUser_XML_Name)) {
    xdoc_currentUser = std::move(stored);
    return;
  }
  if (ProfileDocuments::IsUnreadable(currentUser_XML_Name)) {
    // Not damaged, only not ours to read: the child stays current and its document stays as it is,
    // never saved over; until it can be read the child has the template's values.
    wb::log_error("profiles: '{}' stays the current child with the template's values until '{}' may be read",
                  CurrentActiveChildName, currentUser_XML_Name);
    xdoc_currentUser = XMLParser::ParseXML(k_child_template, XMLParser::FileLocation::ApplicationResource, false);
    return;
  }
  SetCurrentActiveChild(DefaultChildName, false);
}

std::vector<std::string> MultiUserController::LoadCreatedUserDataFromAddUser() const {
  std::vector<std::string> names;
  for_each_entry(xdoc_allUserData.root(), [&](pugi::xml_node e) { names.emplace_back(e.attribute(k_name).value()); });
  return names;
}

std::int32_t MultiUserController::CheckUsersCount() const {
  std::int32_t count = 0;
  for_each_entry(xdoc_allUserData.root(), [&](pugi::xml_node) { ++count; });
  return count;
}

bool MultiUserController::IsStudentAddAlready(const std::string& StudentName) const {
  // A child named after the all-children document would share its file.
  if (ChildNameRule::IsReserved(StudentName)) return true;
  const std::string wanted = ChildNameRule::Folded(StudentName);
  bool found = false;
  for_each_entry(xdoc_allUserData.root(), [&](pugi::xml_node e) {
    found = found || ChildNameRule::Folded(e.attribute(k_name).value()) == wanted;
  });
  return found;
}

void MultiUserController::OnAddNewUser(const std::string& StudentName, bool IsCurrentActive) {
  AddChild(StudentName, IsCurrentActive, nullptr);
}

void MultiUserController::OnAddRestoredUser(const std::string& StudentName, const XmlDocument& document) {
  AddChild(StudentName, false, &document);
}

namespace {

XmlDocument parsed_document(const std::string& text) {
  auto document = std::make_unique<pugi::xml_document>();
  if (!document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8) ||
      !document->document_element())
    return {};
  return XmlDocument(std::move(document));
}

} // namespace

void MultiUserController::OnRestoreUsers(const std::vector<RestoredChild>& children) {
  m_failureForParents.reset();
  std::string names;
  for (const RestoredChild& child : children) names += (names.empty() ? "" : "', '") + child.name;
  pugi::xml_node root = xdoc_allUserData.root();
  if (!root) return Refuse("restored", names, {});
  // Everything is checked before the note is written: once it is, the restore happens whole.
  std::vector<std::pair<std::string, XmlDocument>> before;
  for (const RestoredChild& child : children) {
    const bool listed = static_cast<bool>(first_entry_named(root, child.name));
    if (!ChildNameRule::IsUsable(child.name) || listed != child.replaces || !parsed_document(child.document)) {
      wb::log_error("profiles: a backup's child '{}' not restored: {}", child.name,
                    listed != child.replaces ? "the list of children changed" : "not a usable child");
      return Refuse("restored", child.name, {});
    }
    if (!child.replaces) {
      if (!MoveStrayDocumentAside(child.name, "")) return Refuse("restored", child.name, {});
      continue;
    }
    XmlDocument present = ProfileDocuments::ReadStored(child.name + ".xml");
    // A document that may not be read is not saved over.
    if (!present && ProfileDocuments::IsUnreadable(child.name + ".xml"))
      return Refuse("restored", child.name, wb::Error{"", 0, "its document may not be read", EACCES});
    before.emplace_back(child.name, std::move(present));
  }
  if (wb::Result<void> noted = ChildChangeJournal::Begin({ChildChange::Kind::Restore, "", "", children}); !noted)
    return Refuse("restored", names, noted.error());
  const XmlDocument list = xdoc_allUserData;
  if (wb::Result<void> written = WriteRestoredChildren(children); !written) {
    // Undone: the list as it was, the added documents gone and the replaced ones back. When that
    // fails too, the note stays and the next start writes the restore whole.
    xdoc_allUserData = list;
    bool undone = static_cast<bool>(SaveAllUsers());
    for (const RestoredChild& child : children)
      if (!child.replaces) ProfileDocuments::Delete(child.name + ".xml");
    for (const auto& [name, document] : before)
      if (document) undone = ProfileDocuments::Save(document, name + ".xml") && undone;
    if (undone) ChildChangeJournal::End();
    return Refuse("restored", names, written.error());
  }
  ChildChangeJournal::End();
  // The current child's document may have been replaced on the disk: it is read again.
  for (const RestoredChild& child : children) {
    if (child.replaces && child.name == CurrentActiveChildName)
      return SetCurrentActiveChild(CurrentActiveChildName, true);
  }
  raise_if_heard(onCurrentChildChange);
}

wb::Result<void> MultiUserController::WriteRestoredChildren(const std::vector<RestoredChild>& children) {
  for (const RestoredChild& child : children) {
    XmlDocument document = parsed_document(child.document);
    if (!document) return wb::failure("a restored document is not XML");
    WB_TRY(ProfileDocuments::Save(document, child.name + ".xml"));
  }
  // Without a list the start makes it again from the documents.
  pugi::xml_node root = xdoc_allUserData.root();
  if (!root) return {};
  bool listedNow = false;
  for (const RestoredChild& child : children) {
    if (child.replaces || first_entry_named(root, child.name)) continue;
    pugi::xml_node entry = root.append_child(k_entry);
    entry.append_attribute(k_name).set_value(child.name.c_str());
    entry.append_attribute(k_is_active).set_value("false");
    listedNow = true;
  }
  if (!listedNow) return {};
  return SaveAllUsers();
}

void MultiUserController::AddChild(const std::string& StudentName, bool IsCurrentActive, const XmlDocument* document) {
  m_failureForParents.reset();
  pugi::xml_node root = xdoc_allUserData.root();
  if (!ChildNameRule::IsUsable(StudentName) || !root) {
    wb::log_error("profiles: child '{}' not added: {}", StudentName,
                  root ? "not a usable child name" : "no all-children document");
    return;
  }
  // A document under the new name that belongs to no listed child is not the new child's: it is
  // kept aside, so that a new child never starts with another child's progress and settings.
  if (!MoveStrayDocumentAside(StudentName, "")) return Refuse("added", StudentName, {});
  // Rolled back when a file cannot be written: a child that is not on the disk would vanish at the
  // next start, so it is neither listed nor selected, and no event is raised. The child's document
  // is made first and the list names it last, under a note that a start after a crash in between
  // reads to take the document away again. While the store is being created the default child is
  // kept in memory instead, so that the app always has a child; the next save that succeeds writes
  // it.
  const std::string file = StudentName + ".xml";
  if (!isLoadFirstTime) {
    if (wb::Result<void> noted = ChildChangeJournal::Begin({ChildChange::Kind::Add, StudentName, {}, {}}); !noted)
      return Refuse("added", StudentName, noted.error());
    XmlDocument made = document
                           ? *document
                           : XMLParser::ParseXML(k_child_template, XMLParser::FileLocation::ApplicationResource, false);
    if (wb::Result<void> saved = ProfileDocuments::Save(made, file); !saved) {
      ChildChangeJournal::End();
      return Refuse("added", StudentName, saved.error());
    }
  }
  XmlDocument before = xdoc_allUserData;
  pugi::xml_node entry = root.append_child(k_entry);
  entry.append_attribute(k_name).set_value(StudentName.c_str());
  entry.append_attribute(k_is_active).set_value(IsCurrentActive ? "true" : "false");
  if (IsCurrentActive) mark_active(root, StudentName);
  if (wb::Result<void> saved = SaveAllUsers(); !saved) {
    if (!isLoadFirstTime) {
      xdoc_allUserData = std::move(before);
      ProfileDocuments::Delete(file);
      ChildChangeJournal::End();
      return Refuse("added", StudentName, saved.error());
    }
    report_kept(saved, wb::format("the new child '{}'", StudentName));
  }
  if (!isLoadFirstTime) ChildChangeJournal::End();
  if (IsCurrentActive) SetCurrentActiveChild(StudentName, true);
}

void MultiUserController::Refuse(const char* change, const std::string& name, std::optional<wb::Error> failure) {
  wb::log_error("profiles: child '{}' not {}{}", name, change, failure ? ": " + failure->text() : std::string());
  m_failureForParents = failure ? ProfileDocuments::ForParents(*failure) : wb::tr(k_failure_without_reason);
}

std::optional<std::string> MultiUserController::TakeFailureForParents() {
  std::optional<std::string> failure = std::move(m_failureForParents);
  m_failureForParents.reset();
  return failure;
}

void MultiUserController::OnEditUserDetails(const std::string& newXmlName, const std::string& oldXmlName) {
  m_failureForParents.reset();
  if (!ChildNameRule::IsUsable(newXmlName)) {
    wb::log_error("profiles: child '{}' not renamed: '{}' is not a usable child name", oldXmlName, newXmlName);
    return;
  }
  if (newXmlName != oldXmlName && first_entry_named(xdoc_allUserData.root(), newXmlName)) {
    // Another child's document would be written over.
    wb::log_error("profiles: child '{}' not renamed: a child named '{}' exists", oldXmlName, newXmlName);
    return;
  }
  if (!MoveStrayDocumentAside(newXmlName, oldXmlName)) return Refuse("renamed", oldXmlName, {});
  const bool renamesFile = ChildNameRule::IsUsable(oldXmlName) && newXmlName != oldXmlName;
  const std::string oldFile = oldXmlName + ".xml";
  const std::string newFile = newXmlName + ".xml";
  XmlDocument old;
  if (renamesFile) {
    old = ProfileDocuments::ReadStored(oldFile);
    // A document that stays because it may not be read would be left behind under the old name.
    if (!old && ProfileDocuments::IsUnreadable(oldFile))
      return Refuse("renamed", oldXmlName, wb::Error{"", 0, "its document may not be read", EACCES});
    if (wb::Result<void> noted = ChildChangeJournal::Begin({ChildChange::Kind::Rename, newXmlName, oldXmlName, {}});
        !noted)
      return Refuse("renamed", oldXmlName, noted.error());
  }
  // The old file goes only once its contents are safe under the new name and the list says so; a
  // start after a crash on the way finishes the rename or undoes it from what the list says.
  const bool copied = static_cast<bool>(old);
  if (copied)
    if (wb::Result<void> saved = ProfileDocuments::Save(old, newFile); !saved) {
      ChildChangeJournal::End();
      return Refuse("renamed", oldXmlName, saved.error());
    }
  // Rolled back when the all-children document cannot be saved with the new name: the entry keeps
  // its old name, the copy under the new name is removed and the old file stays, so the list, the
  // files and the current child agree with the disk and no event announces the rename.
  pugi::xml_node entry = first_entry_named(xdoc_allUserData.root(), oldXmlName);
  if (entry) entry.attribute(k_name).set_value(newXmlName.c_str());
  if (wb::Result<void> saved = SaveAllUsers(); !saved) {
    if (entry) entry.attribute(k_name).set_value(oldXmlName.c_str());
    if (copied) ProfileDocuments::Delete(newFile);
    if (renamesFile) ChildChangeJournal::End();
    return Refuse("renamed", oldXmlName, saved.error());
  }
  if (copied) ProfileDocuments::Delete(oldFile);
  if (renamesFile) ChildChangeJournal::End();
  if (CurrentActiveChildName == oldXmlName) SetCurrentActiveChild(newXmlName, true);
  raise_if_heard(onCurrentChildChange);
}

// A document under the new name that belongs to no listed child (left over, or put there by
// hand) is kept, as unreadable documents are, instead of being written over or taken over.
bool MultiUserController::MoveStrayDocumentAside(const std::string& newXmlName, const std::string& oldXmlName) {
  const std::string file = newXmlName + ".xml";
  if (newXmlName == oldXmlName || !XMLParser::fileExists(file, XMLParser::FileLocation::PersistantResource))
    return true;
  if (std::optional<std::string> aside = XMLParser::MoveAside(file)) {
    wb::log_warning("profiles: '{}' belongs to no child; kept as '{}'", file, *aside);
    return true;
  }
  wb::log_error("profiles: '{}' exists, belongs to no child and could not be moved aside", file);
  return false;
}

void MultiUserController::OnDeleteXml(const std::string& StudentName) {
  m_failureForParents.reset();
  // Rolled back when the all-children document cannot be saved without the entry: the entry, the
  // child's file and the current child all stay, and no event is raised. The file goes only after
  // the list without it is on the disk, so a failed save never leaves a listed child without data;
  // a start after a crash in between finds the note and deletes the file.
  const bool usable = ChildNameRule::IsUsable(StudentName);
  if (usable)
    if (wb::Result<void> noted = ChildChangeJournal::Begin({ChildChange::Kind::Delete, StudentName, {}, {}}); !noted)
      return Refuse("deleted", StudentName, noted.error());
  XmlDocument before = xdoc_allUserData;
  if (pugi::xml_node entry = first_entry_named(xdoc_allUserData.root(), StudentName))
    entry.parent().remove_child(entry);
  if (wb::Result<void> saved = SaveAllUsers(); !saved) {
    xdoc_allUserData = std::move(before);
    if (usable) ChildChangeJournal::End();
    return Refuse("deleted", StudentName, saved.error());
  }
  if (usable) {
    ProfileDocuments::Delete(StudentName + ".xml");
    ChildChangeJournal::End();
  } else {
    wb::log_error("profiles: '{}' is not a usable child name; no file is deleted for it", StudentName);
  }
  if (StudentName == CurrentActiveChildName) {
    pugi::xml_node first = xdoc_allUserData.root().child(k_entry);
    SetCurrentActiveChild(first ? first.attribute(k_name).value() : DefaultChildName, true);
  }
  raise_if_heard(onCurrentChildChange);
}

// A change of the children that a crash cut short: finished when the list on the disk already
// says it happened, undone when it does not, so that the list and the documents agree again.
// Without a list (it is made again from the documents) the change is finished.
void MultiUserController::ResolveInterruptedChange() {
  std::optional<ChildChange> change = ChildChangeJournal::Pending();
  if (!change) return;
  pugi::xml_node root = xdoc_allUserData.root();
  auto listed = [&](const std::string& name) { return !root || first_entry_named(root, name); };
  auto remove = [](const std::string& name) {
    if (ChildNameRule::IsUsable(name)) ProfileDocuments::Delete(name + ".xml");
  };
  const char* outcome = "finished";
  switch (change->kind) {
  case ChildChange::Kind::Add:
    if (!listed(change->name)) {
      remove(change->name);
      outcome = "undone";
    }
    break;
  case ChildChange::Kind::Delete:
    if (root && first_entry_named(root, change->name))
      outcome = "undone";
    else
      remove(change->name);
    break;
  case ChildChange::Kind::Restore:
    if (wb::Result<void> written = WriteRestoredChildren(change->restored); !written) {
      // Kept for the next start, which tries again; meanwhile the list names what is written.
      wb::log_error("profiles: a restore cut short at the last run could not be finished: {}", written.error().text());
      return;
    }
    break;
  case ChildChange::Kind::Rename:
    if (root && first_entry_named(root, change->oldName)) {
      remove(change->name);
      outcome = "undone";
    } else if (XMLParser::fileExists(change->name + ".xml", XMLParser::FileLocation::PersistantResource)) {
      remove(change->oldName);
      // The current child was renamed: it goes on under its new name.
      if (CurrentActiveChildName == change->oldName) {
        CurrentActiveChildName = change->name;
        currentUser_XML_Name = change->name + ".xml";
        StoredPreferences::Set(StoredPreferences::CurrentActiveChild, change->name);
      }
    }
    break;
  }
  wb::log_info("profiles: a change of the children cut short at the last run was {}", outcome);
  ChildChangeJournal::End();
}

void MultiUserController::SetCurrentActiveChild(const std::string& childName, bool isChildChange) {
  std::string name = childName;
  if (!ChildNameRule::IsUsable(name)) {
    wb::log_error("profiles: '{}' is not a usable child name; '{}' is selected instead", childName, DefaultChildName);
    name = DefaultChildName;
  }
  if (!isLoadFirstTime) raise_if_heard(onLoadChildData);
  CurrentActiveChildName = name;
  StoredPreferences::Set(StoredPreferences::CurrentActiveChild, name);
  currentUser_XML_Name = name + ".xml";
  xdoc_currentUser = ProfileDocuments::ReadOrCreate(currentUser_XML_Name, k_child_template);
  if (!isChildChange) return;
  ToSetBoolValuesOfUsers(CurrentActiveChildName);
  raise_if_heard(onCurrentChildChange);
  AskAudioToReadSwitches(true);
  isEnableShowCase = isGiveShowCaseCount();
  raise_if_heard(onVisibleModeChange);
}

// Kept when the save fails: the marks are written, never read (the preference
// "CurrentActiveChild" says which child is current), so the selection stands and the next save
// that succeeds writes the marks; the failure is logged.
void MultiUserController::ToSetBoolValuesOfUsers(const std::string& /*StudentName*/) {
  mark_active(xdoc_allUserData.root(), CurrentActiveChildName);
  report_kept(SaveAllUsers(), "the active mark");
}

std::int32_t MultiUserController::GetCurrentChildValueInt(const std::string& PrefsName) const {
  if (!xdoc_currentUser) return 1;
  return parse_int(GetCurrentChildValueString(PrefsName));
}

std::string MultiUserController::GetCurrentChildValueString(const std::string& PrefsName) const {
  return Section(k_values_section).child(PrefsName.c_str()).attribute(k_value).value();
}

bool MultiUserController::GetCurrentChildValueBool(const std::string& PrefsName) const {
  return wb::to_lower_ascii(wb::trim(GetCurrentChildValueString(PrefsName))) == "true";
}

float MultiUserController::GetCurrentChildValueFloat(const std::string& PrefsName) const {
  std::string text = GetCurrentChildValueString(PrefsName);
  std::string_view number = wb::trim(text);
  float value = 0.0f;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size() ? value : 0.0f;
}

void MultiUserController::SetCurrentChildValue(const std::string& PrefsName, const std::string& Value,
                                               bool isSaveFile) {
  (void)StoreCurrentChildValue(PrefsName, Value, isSaveFile);
}

// Rolled back when the save fails: the value keeps the text that is on the disk, so what the
// store answers is what the next start reads. A write without a save is kept until a later save.
wb::Result<void> MultiUserController::StoreCurrentChildValue(const std::string& PrefsName, const std::string& Value,
                                                             bool isSaveFile) {
  pugi::xml_node value = Section(k_values_section).child(PrefsName.c_str());
  const bool had = !value.attribute(k_value).empty();
  const std::string old = value.attribute(k_value).value();
  if (value) set_attribute(value, k_value, Value);
  if (!isSaveFile) return {};
  wb::Result<void> saved = SaveCurrentUser();
  if (!saved && value) {
    if (had)
      value.attribute(k_value).set_value(old.c_str());
    else
      value.remove_attribute(k_value);
    wb::log_error("profiles: '{}' of '{}' keeps its stored value: {}", PrefsName, CurrentActiveChildName,
                  saved.error().text());
  }
  return saved;
}

bool MultiUserController::SetCurrentChildAddedValue(const std::string& PrefsName, const std::string& Value) {
  pugi::xml_node values = Section(k_values_section);
  if (!xdoc_currentUser || !values) return false;
  const bool added = !values.child(PrefsName.c_str());
  if (added) values.append_child(PrefsName.c_str());
  if (StoreCurrentChildValue(PrefsName, Value, true)) return true;
  if (added) values.remove_child(PrefsName.c_str());
  return false;
}

// Rolled back as SetCurrentChildValue; then nothing changed, so no event is raised.
void MultiUserController::SetCurrentChildModeValue(const std::string& PrefsName, const std::string& Value,
                                                   bool isSaveFile) {
  if (!StoreCurrentChildValue(PrefsName, Value, isSaveFile)) return;
  isEnableShowCase = isGiveShowCaseCount();
  raise_if_heard(onVisibleModeChange);
}

// The three plain saves change nothing in memory; a failure is logged.
void MultiUserController::SaveAllChildDataXML() { report_kept(SaveAllUsers(), "the list of children"); }
void MultiUserController::SaveCurrentActiveChildDataXML() {
  report_kept(SaveCurrentUser(), wb::format("the document of '{}'", CurrentActiveChildName));
}
void MultiUserController::RemoveChildFromAllUserData(const std::string& /*childName*/) {
  report_kept(SaveAllUsers(), "the list of children");
}
void MultiUserController::onMoreAppOptionClicked() { raise_if_heard(onMoreAppData); }

wb::Result<void> MultiUserController::SaveAllUsers() {
  return ProfileDocuments::Save(xdoc_allUserData, allUserData_XML_Name);
}
wb::Result<void> MultiUserController::SaveCurrentUser() {
  return ProfileDocuments::Save(xdoc_currentUser, currentUser_XML_Name);
}

pugi::xml_node MultiUserController::Section(const std::string& name) const {
  return xdoc_currentUser.root().child(name.c_str());
}

// The sound switches belong to the current child: the audio controller reads them again whenever
// the store is created or the current child changes, and announces them after a change.
void MultiUserController::AskAudioToReadSwitches(bool announce) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->initAudioStatus();
  if (announce) audio->initPlayAudioFirstTime();
}
