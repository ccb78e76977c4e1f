/*
 * Moves XML documents between the private data directory and memory, and lists the children who
 * have one there. ReadOrCreate tries ReadStored first; failing that, it saves the template and
 * reads it back through the same path, so the caller normally gets what the disk really holds. An
 * empty document means there is nothing to use, and callers test for it. Exceptions from reading a
 * stored file stop here and become log lines, while those from parsing a template pass through.
 */
#include "profiles/profile_documents.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "profiles/child_name_rule.h"
#include "storage/xml_parser.h"

#include <algorithm>
#include <filesystem>

namespace {
using FileLocation = XMLParser::FileLocation;
}

XmlDocument ProfileDocuments::ReadStored(const std::string& fileName) {
  try {
    return XMLParser::ParseXML(fileName, FileLocation::PersistantResource, true);
  } catch (const XMLParser::NoKeyError& e) {
    // Without a key nothing can be read, and nothing will be written either: leave the file be.
    wb::log_error("profiles: '{}' not read: {}", fileName, e.what());
    return {};
  } catch (const std::exception& e) {
    // The returned name tells whether the move worked. Both outcomes give an empty document, so
    // ReadOrCreate checks the disk again to tell them apart.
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
    wb::log_error("profiles: '{}' stays as it is; the template is used in memory", fileName);
    return XMLParser::ParseXML(templatePath, FileLocation::ApplicationResource, false);
  }
  // The name is free here: either no file existed or ReadStored has just moved it aside.
  XmlDocument made = XMLParser::ParseXML(templatePath, FileLocation::ApplicationResource, false);
  if (!made) return {};
  if (Save(made, fileName).ok())
    if (XmlDocument stored = ReadStored(fileName)) return stored;
  return made;
}

wb::Result<void> ProfileDocuments::Save(const XmlDocument& document, const std::string& fileName) {
  if (!document) return wb::failure(wb::format("'{}' not saved: there is no document", fileName));
  // The file store logs the reason itself; the caller learns that the file was not replaced.
  if (!XMLParser::SaveXML(*document, fileName, true))
    return wb::failure(wb::format("'{}' not saved; the previous file is kept", fileName));
  return {};
}

std::vector<std::string> ProfileDocuments::StoredChildNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(XMLParser::DataDirectory(), error)) {
    const std::filesystem::path& file = entry.path();
    if (file.extension() != ".xml" || !entry.is_regular_file(error)) continue;
    std::string stem = file.stem().string();
    if (ChildNameRule::IsUsable(stem)) names.push_back(std::move(stem));
  }
  if (error) wb::log_error("profiles: the data directory could not be listed: {}", error.message());
  // Directory order is unspecified; sorting decides which spelling wins below. Capitals sort
  // first, so of "anna" and "Anna" the latter is kept.
  std::sort(names.begin(), names.end());
  std::vector<std::string> kept;
  for (std::string& name : names) {
    const std::string lower = wb::to_lower_ascii(name);
    if (std::none_of(kept.begin(), kept.end(), [&](const std::string& k) { return wb::to_lower_ascii(k) == lower; }))
      kept.push_back(std::move(name));
  }
  return kept;
}
