#pragma once

#include "engine/core/result.h"
#include "storage/xml_document.h"

#include <string>
#include <vector>

// The profile store's reads and writes of its documents in the private data directory, always
// enciphered. A file that exists but is damaged (it does not decrypt with the key, is cut short,
// is not XML, or cannot be read from the disk) is never overwritten: it is moved aside, kept under
// a name that is not read again ("<name>.corrupt"), and then counts as missing. A file the app may
// not read (permission denied) is not damaged: it stays where it is, and no save replaces it until
// it has been read again.
class ProfileDocuments {
public:
  // The stored document, or nothing when the file is missing or was moved aside.
  static XmlDocument ReadStored(const std::string& fileName);
  // The stored document, or else the template saved under fileName and read back. If the save or
  // the read-back fails the template is used in memory, so the caller always has a document while
  // the template exists; nothing when it does not.
  static XmlDocument ReadOrCreate(const std::string& fileName, const std::string& templatePath);
  // Saves the document enciphered over its file; a failure when it could not be written (the old
  // file is then untouched), with the system's error number when there is one.
  static wb::Result<void> Save(const XmlDocument& document, const std::string& fileName);
  // Deletes the file, if there is one (a failure is logged).
  static void Delete(const std::string& fileName);
  // Whether the file was found to be one the app may not read, so that it stays and is not saved
  // over.
  static bool IsUnreadable(const std::string& fileName);
  // A save's failure in a sentence for a parent: what is wrong, and what to do.
  static std::string ForParents(const wb::Error& failure);
  // The stems of the child documents in the data directory, in file-name order: every "<stem>.xml"
  // whose stem is a usable child name. Of stems that differ only in letter case the first is kept,
  // since two children may not share a name in any case.
  static std::vector<std::string> StoredChildNames();
};
