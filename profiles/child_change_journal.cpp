/*
 * Keeps a single encrypted note of a change to the children, so that a change cut short can be
 * found later. Begin writes the note before the change, End removes it once the change is done,
 * and Pending returns what an unfinished change left behind.
 */
#include "profiles/child_change_journal.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/private_files.h"
#include "storage/cipher_key_setting.h"
#include "storage/data_encryptor.h"
#include "storage/xml_parser.h"

#include <cerrno>
#include <pugixml.hpp>

namespace {

// The order must match ChildChange::Kind: Begin uses the enum value as index and Pending casts the
// index back. The words are stored in the note, so after a rewording an older note would be
// dropped.
constexpr const char* k_kinds[] = {"Add", "Rename", "Delete", "Restore"};
constexpr const char* k_restored = "Restored";

std::filesystem::path journal_path() { return XMLParser::DataDirectory() / ChildChangeJournal::k_file_name; }

} // namespace

wb::Result<void> ChildChangeJournal::Begin(const ChildChange& change) {
  // Without a key no note is written, and the caller gets an error.
  if (!CipherKeySetting::Apply(XMLParser::DataDirectory()))
    return wb::Error{"", 0, "no cipher key is available for the stored documents", ENOKEY};
  pugi::xml_document note;
  pugi::xml_node root = note.append_child("ChildChange");
  root.append_attribute("Kind").set_value(k_kinds[static_cast<int>(change.kind)]);
  root.append_attribute("Name").set_value(change.name.c_str());
  if (change.kind == ChildChange::Kind::Rename) root.append_attribute("OldName").set_value(change.oldName.c_str());
  for (const RestoredChild& child : change.restored) {
    pugi::xml_node restored = root.append_child(k_restored);
    restored.append_attribute("Name").set_value(child.name.c_str());
    if (child.replaces) restored.append_attribute("Replaces").set_value("true");
    // The child's document is stored as text rather than as nested elements, and Pending reads it
    // back as one string.
    restored.append_child(pugi::node_pcdata).set_value(child.document.c_str());
  }
  return wb::write_private_file(journal_path(), DataEncryptor::Encrypt(XMLParser::ToText(note)));
}

void ChildChangeJournal::End() {
  // A failure is only logged. The note then stays, and Pending can report a change that is already
  // finished.
  if (wb::Result<void> removed = wb::remove_private_file(journal_path()); !removed)
    wb::log_error("profiles: the note of a finished change of the children stays: {}", removed.error().text());
}

std::optional<ChildChange> ChildChangeJournal::Pending() {
  XmlDocument note;
  try {
    note = XMLParser::ParseXML(k_file_name, XMLParser::FileLocation::PersistantResource, true);
  } catch (const XMLParser::NoKeyError&) {
    // Without a key nothing is changed either; the note waits for a start that has one.
    return std::nullopt;
  } catch (const std::exception& e) {
    wb::log_warning("profiles: the note of an unfinished change of the children cannot be read ({}); it is dropped",
                    e.what());
    End();
    return std::nullopt;
  }
  // No note means no change was cut short; this is the normal case and is not logged.
  if (!note) return std::nullopt;
  pugi::xml_node root = note.root();
  ChildChange change;
  change.name = root.attribute("Name").value();
  // Empty for kinds other than Rename, since Begin writes the attribute only there. "Replaces"
  // likewise reads as false when absent.
  change.oldName = root.attribute("OldName").value();
  for (pugi::xml_node restored : root.children(k_restored))
    change.restored.push_back(
        {restored.attribute("Name").value(), restored.text().get(), restored.attribute("Replaces").as_bool()});
  const std::string kind = root.attribute("Kind").value();
  for (int k = 0; k < 4; ++k)
    if (kind == k_kinds[k]) {
      change.kind = static_cast<ChildChange::Kind>(k);
      return change;
    }
  wb::log_warning("profiles: the note of an unfinished change of the children names no change; it is dropped");
  End();
  return std::nullopt;
}
