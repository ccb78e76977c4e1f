/*
 * Gathers the children's documents and the registered parts' files into one sealed backup, and
 * brings such a backup back in two steps. Check opens it, tests its names and family files and
 * works out the name clashes without writing; the Restore it returns then holds the contents until
 * Apply is called with the choices. Parts are kept in one list for the whole program and matched
 * to a backup's files by folder name.
 */
#include "profiles/family_backup_store.h"

#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "profiles/child_change_journal.h"
#include "profiles/child_name_rule.h"
#include "profiles/local_date_time.h"
#include "profiles/multi_user_controller.h"
#include "profiles/profile_documents.h"
#include "storage/xml_parser.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

// The name a child of the list goes by when its name and `name` are one, letter case aside.
std::optional<std::string> listed_as(const MultiUserController& store, const std::string& name) {
  const std::string folded = ChildNameRule::Folded(name);
  for (const std::string& listed : store.LoadCreatedUserDataFromAddUser())
    if (ChildNameRule::Folded(listed) == folded) return listed;
  return std::nullopt;
}

std::vector<FamilyBackupStore::FamilyPart>& family_parts() {
  static std::vector<FamilyBackupStore::FamilyPart> parts;
  return parts;
}

// The pointer leads into the list of parts, so it holds only until a part is added or removed.
const FamilyBackupStore::FamilyPart* part_of(const std::string& folder) {
  const auto part =
      std::find_if(family_parts().begin(), family_parts().end(),
                   [&folder](const FamilyBackupStore::FamilyPart& known) { return known.folder == folder; });
  return part == family_parts().end() ? nullptr : &*part;
}

// The family's files of a backup by their folder, each by its path below it.
std::map<std::string, std::map<std::string, std::string>> by_folder(const std::map<std::string, std::string>& files) {
  std::map<std::string, std::map<std::string, std::string>> folders;
  for (const auto& [path, bytes] : files) {
    // Only the first slash splits: "a/b/c" goes to folder "a" as "b/c". A path without a slash is
    // a folder name with an empty path below it.
    const size_t slash = path.find('/');
    folders[path.substr(0, slash)][slash == std::string::npos ? std::string() : path.substr(slash + 1)] = bytes;
  }
  return folders;
}

} // namespace

// Adding a folder again replaces its part, so part_of has one match at most.
void FamilyBackupStore::AddFamilyPart(FamilyPart part) {
  RemoveFamilyPart(part.folder);
  family_parts().push_back(std::move(part));
}

void FamilyBackupStore::RemoveFamilyPart(const std::string& folder) {
  std::erase_if(family_parts(), [&](const FamilyPart& part) { return part.folder == folder; });
}

wb::Result<std::string> FamilyBackupStore::Write(const MultiUserController& store, const std::string& passphrase,
                                                 const std::string& appVersion, const KdfParameters& parameters) {
  BackupContents contents{appVersion, MultiUserController::GetCurrentDateTime().ToGeneralText(), {}};
  for (const std::string& name : store.LoadCreatedUserDataFromAddUser()) {
    // One unreadable document fails the whole backup, so a child is not left out unnoticed.
    XmlDocument document = ProfileDocuments::ReadStored(name + ".xml");
    if (!document)
      return wb::failure(wb::tr_format("The backup was not made: the document of {} cannot be read.", name));
    contents.children.push_back({name, XMLParser::ToText(*document)});
  }
  for (const FamilyPart& part : family_parts()) {
    wb::Result<std::map<std::string, std::string>> files = part.files();
    if (!files) return wb::failure("The backup was not made: " + files.error().message);
    // by_folder undoes this join at the first slash, so a part's folder must not contain one.
    for (auto& [path, bytes] : files.value()) contents.familyFiles[part.folder + "/" + path] = std::move(bytes);
  }
  return FamilyBackup::Seal(contents, passphrase, parameters);
}

wb::Result<FamilyBackupStore::Restore> FamilyBackupStore::Check(const std::string& file, const std::string& passphrase,
                                                                const MultiUserController& store) {
  WB_TRY_ASSIGN(BackupContents contents, FamilyBackup::Open(file, passphrase));
  Restore restore;
  std::set<std::string> taken;
  for (const BackupChild& child : contents.children) {
    // Names are compared folded, so a backup holding both "Mia" and "MIA" is refused: they could
    // not stand side by side in the list.
    if (!ChildNameRule::IsUsable(child.name) || !taken.insert(ChildNameRule::Folded(child.name)).second)
      return wb::failure(wb::tr(k_unusable_name));
  }
  // A second loop, because every name of the backup must be in `taken` before one is offered. With
  // "Mia" here and "Mia" and "Mia 2" in the backup, "Mia 2" is passed over and "Mia 3" offered.
  for (const BackupChild& child : contents.children) {
    if (!store.IsStudentAddAlready(child.name)) continue;
    // "Mia 2", "Mia 3", ...: the first name neither here nor in the backup (the rule allows no
    // brackets in a name).
    for (int n = 2;; ++n) {
      const std::string offered = child.name + " " + std::to_string(n);
      const std::string folded = ChildNameRule::Folded(offered);
      // Also ends the search when the number makes the name too long: 199 bytes and " 2" make 201,
      // over the limit of 200.
      if (!ChildNameRule::IsUsable(offered)) return wb::failure(wb::tr(k_unusable_name));
      if (store.IsStudentAddAlready(offered) || taken.contains(folded)) continue;
      // Keeps a later clash from being offered the same name.
      taken.insert(folded);
      restore.m_clashes.push_back({child.name, offered});
      break;
    }
  }
  // Parts look at their files before anything is written, so a refusal here leaves the children
  // untouched. A folder without a part, or a part without a check, is passed over.
  for (const auto& [folder, files] : by_folder(contents.familyFiles))
    if (const FamilyPart* part = part_of(folder); part && part->check) {
      WB_TRY(part->check(files));
    }
  restore.m_contents = std::move(contents);
  return restore;
}

// Writes the children first, in one store change, and the family files only once that has
// succeeded. A clash without a choice counts as keeping both: the restored child comes in under
// the offered name.
wb::Result<void> FamilyBackupStore::Restore::Apply(MultiUserController& store,
                                                   const std::map<std::string, Choice>& choices) const {
  std::vector<RestoredChild> children;
  for (const BackupChild& child : m_contents.children) {
    RestoredChild restored{child.name, child.document, false};
    for (const Clash& clash : m_clashes) {
      if (clash.name != child.name) continue;
      const auto choice = choices.find(child.name);
      if (choice != choices.end() && choice->second == Choice::Replace) {
        // The present child keeps the name as the list spells it.
        const std::optional<std::string> present = listed_as(store, child.name);
        // The list may have changed since Check, and a replacement needs a child to replace.
        if (!present) return wb::failure(wb::tr(MultiUserController::k_failure_without_reason));
        restored.name = *present;
        restored.replaces = true;
      } else {
        restored.name = clash.offeredName;
      }
    }
    children.push_back(std::move(restored));
  }
  store.OnRestoreUsers(children);
  if (std::optional<std::string> failure = store.TakeFailureForParents()) return wb::failure(*failure);
  // The store may give no reason, so the list is asked too: each child has to be there under the
  // name it was restored by.
  for (const RestoredChild& child : children)
    if (!listed_as(store, child.name)) return wb::failure(wb::tr(MultiUserController::k_failure_without_reason));
  for (const auto& [folder, files] : by_folder(m_contents.familyFiles)) {
    const FamilyPart* part = part_of(folder);
    if (!part) {
      wb::log_warning("profiles: the backup's family files of '{}' are passed over: this app keeps none", folder);
      continue;
    }
    // The first part to fail ends the restore; the children and the parts done before it stay as
    // restored.
    WB_TRY(part->restore(files));
  }
  return {};
}
