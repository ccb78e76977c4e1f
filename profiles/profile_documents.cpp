/*
 * Reads and writes the enciphered XML documents of the data directory, deciding after a failed
 * read whether the file stays in place or is moved aside. ReadStored records the path of a file it
 * may not read, and Save refuses that path until a later read gets through or Delete finds the
 * file gone. ReadOrCreate is built on both: it tries the stored file, then saves the template and
 * reads it back. The record of paths is one set shared by the whole process and has no lock of its
 * own.
 */
#include "profiles/profile_documents.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/translation.h"
#include "profiles/child_name_rule.h"
#include "storage/xml_parser.h"

#include <algorithm>
#include <filesystem>

#include <cerrno>
#include <set>

namespace {
using FileLocation = XMLParser::FileLocation;

// The files found to be ones the app may not read, in this run, by path.
std::set<std::filesystem::path>& unreadable_files() {
  // Built on first use and held only in memory, so a new start begins with an empty set and learns
  // of such files again by reading them.
  static std::set<std::filesystem::path> files;
  return files;
}
// Insertions, removals and lookups in the set all build their key here, so they agree on the same
// path.
std::filesystem::path path_of(const std::string& fileName) { return XMLParser::DataDirectory() / fileName; }
} // namespace

XmlDocument ProfileDocuments::ReadStored(const std::string& fileName) {
  try {
    XmlDocument document = XMLParser::ParseXML(fileName, FileLocation::PersistantResource, true);
    // Reached whenever the parse did not throw, so a file whose permissions were set back can be
    // saved over again from here on.
    unreadable_files().erase(path_of(fileName));
    return document;
  } catch (const XMLParser::AccessError& e) {
    // Not damaged: whoever set its permissions may set them back. Kept, and never saved over.
    unreadable_files().insert(path_of(fileName));
    wb::log_error("profiles: '{}' may not be read ({}); it is left as it is and nothing is written over it", fileName,
                  e.what());
    return {};
  } catch (const XMLParser::NoKeyError& e) {
    // Without a key nothing can be read, and nothing will be written either: leave the file be.
    wb::log_error("profiles: '{}' not read: {}", fileName, e.what());
    return {};
  } catch (const std::exception& e) {
    // Handlers are tried in order, so the two cases that must leave their file in place are caught
    // before this one, which moves it.
    std::optional<std::string> aside = XMLParser::MoveAside(fileName);
    wb::log_error("profiles: '{}' cannot be read ({}); {}", fileName, e.what(),
                  aside ? "kept as '" + *aside + "' and made again" : std::string("left as it is"));
    return {};
  }
}

XmlDocument ProfileDocuments::ReadOrCreate(const std::string& fileName, const std::string& templatePath) {
  if (XmlDocument stored = ReadStored(fileName)) return stored;
  // A file that could not be moved aside is still there: do not write over it.
  if (XMLParser::fileExists(fileName, FileLocation::PersistantResource)) {
    // Also reached after a refused read or a missing key, since ReadStored returns nothing then
    // too and the file is still there.
    wb::log_error("profiles: '{}' stays as it is; the template is used in memory", fileName);
    return XMLParser::ParseXML(templatePath, FileLocation::ApplicationResource, false);
  }
  XmlDocument made = XMLParser::ParseXML(templatePath, FileLocation::ApplicationResource, false);
  if (!made) return {};
  // Reading back proves that the new file can be decrypted and parsed. If it cannot, the template
  // already in memory is returned instead.
  if (Save(made, fileName).ok())
    if (XmlDocument stored = ReadStored(fileName)) return stored;
  return made;
}

wb::Result<void> ProfileDocuments::Save(const XmlDocument& document, const std::string& fileName) {
  // Checked first because the document is dereferenced further down.
  if (!document) return wb::failure(wb::format("'{}' not saved: there is no document", fileName));
  if (IsUnreadable(fileName))
    return wb::Error{"", 0, wb::format("'{}' not saved: the file there may not be read, so it is kept", fileName),
                     EACCES};
  // The file store logs the reason itself; the caller learns that the file was not replaced.
  if (wb::Result<void> saved = XMLParser::SaveDocument(*document, fileName, true); !saved)
    return wb::Error{"", 0, wb::format("'{}' not saved, the previous file is kept: {}", fileName, saved.error().text()),
                     saved.error().code};
  return {};
}

void ProfileDocuments::Delete(const std::string& fileName) {
  XMLParser::deleteFile(fileName, FileLocation::PersistantResource);
  // The deletion may have failed, so the mark is dropped only once the file is really gone. A file
  // that is still there stays protected from Save.
  if (!XMLParser::fileExists(fileName, FileLocation::PersistantResource)) unreadable_files().erase(path_of(fileName));
}

bool ProfileDocuments::IsUnreadable(const std::string& fileName) {
  return unreadable_files().contains(path_of(fileName));
}

// The choice rests on the error number alone. Save passes on the number of the failed write, and
// gives EACCES for a file it refuses to replace, so that both reach the fitting sentence. A number
// not listed, 0 included, gets the general one.
std::string ProfileDocuments::ForParents(const wb::Error& failure) {
  switch (failure.code) {
  case ENOSPC:
  case EDQUOT: return wb::tr("Not saved: the device is full. Free some space.");
  case EROFS: return wb::tr("Not saved: the app's folder is read-only.");
  case EACCES:
  case EPERM: return wb::tr("Not saved: the app may not use its files.");
  case ENOKEY: return wb::tr("Not saved: the key to the children's files is missing.");
  default: return wb::tr("Not saved: the device would not write. Try again.");
  }
}

std::vector<std::string> ProfileDocuments::StoredChildNames() {
  std::vector<std::string> names;
  std::error_code error;
  // With an error code passed in, a directory that cannot be opened gives an empty range instead
  // of an exception, and the result is an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(XMLParser::DataDirectory(), error)) {
    const std::filesystem::path& file = entry.path();
    // Only the last suffix counts, so a file kept aside under a name ending in ".corrupt" is
    // passed over.
    if (file.extension() != ".xml" || !entry.is_regular_file(error)) continue;
    std::string stem = file.stem().string();
    if (ChildNameRule::IsUsable(stem)) names.push_back(std::move(stem));
  }
  if (error) wb::log_error("profiles: the data directory could not be listed: {}", error.message());
  // Directory order is unspecified; sorting makes the choice among names differing in case the
  // same on each run. Capitals sort before small letters, so of "mia" and "Mia" the second is
  // kept.
  std::sort(names.begin(), names.end());
  std::vector<std::string> kept;
  for (std::string& name : names) {
    const std::string folded = ChildNameRule::Folded(name);
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const std::string& k) { return ChildNameRule::Folded(k) == folded; }))
      kept.push_back(std::move(name));
  }
  return kept;
}
