#pragma once

#include "engine/core/result.h"
#include "storage/xml_document.h"

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

// The store of the app's XML documents. Read-only documents come from the resource folder as
// plain text; the documents that change live in the private data directory, enciphered with
// DataEncryptor. Every save replaces the whole file atomically and durably (a temporary file in the
// same directory, flushed, renamed over the old one, directory flushed), so an interrupted or failed
// save leaves the previous file whole. Only regular files are read: a directory, FIFO or device
// where a document belongs cannot block a read; it is read as an unreadable document, so that its
// reader keeps it aside as it keeps any other (see MoveAside).
//
// File names are single names inside the data directory (or inside one sub-directory): a name
// with a '/' or a name "." or ".." is refused with a log line, so no name can reach elsewhere.
class XMLParser {
public:
  enum class FileLocation { ApplicationResource = 1, PersistantResource = 2 };
  enum class PersistantDirectory { CommonLevels = 0, SpecialLevels = 1, Episodelevels = 2, None = 3 };

  // The directory text meaning "no sub-directory".
  static constexpr const char* k_no_directory = "None";

  // A stored file whose text is not a readable XML document (after decryption, when asked for):
  // malformed, or larger or more deeply nested than wb::XmlLimits allows.
  struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // A stored file the app may not read (permission denied): it is not damaged, and it is left where
  // it is.
  struct AccessError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // An enciphered file was asked for but no cipher key is available (see CipherKeySetting).
  struct NoKeyError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // The document, or nothing when the file or resource does not exist. For the data directory a
  // file that does not decrypt (DataEncryptor::DecryptError) or is not readable XML (XmlError)
  // throws, and so does an entry that cannot be read or is no regular file (std::runtime_error); a
  // resource that is missing or not readable XML yields nothing, with a log line.
  static XmlDocument ParseXML(const std::string& path, FileLocation location, bool isEncrypted,
                              const std::string& directoryName = k_no_directory);
  static bool fileExists(const std::string& path, FileLocation location);
  static bool FileExistsInDirectory(const std::string& fileName, const std::string& directoryName, bool doEncrypt);
  // False when the document could not be written (logged); the old file is then untouched.
  // SaveDocument says why (with the system's error number; ENOKEY when there is no cipher key).
  static wb::Result<void> SaveDocument(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt);
  static bool SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt);
  static bool SaveXMLToPath(const pugi::xml_document& xDoc, const std::string& fileName,
                            const std::string& directoryName, bool doEncrypt);
  static void deleteFile(const std::string& path, FileLocation location);

  // Renames a stored file that cannot be read so that it is kept but never read again:
  // "<name>.corrupt", or "<name>.corrupt-2", "-3", ... when that is taken; no entry is ever
  // replaced. Returns the new name.
  static std::optional<std::string> MoveAside(const std::string& path);
  // Removes the temporary files that saves interrupted by a crash left behind.
  static void RemoveLeftoverTemporaries();

  // The document as it is stored before enciphering: indented, without an XML declaration.
  static std::string ToText(const pugi::xml_node& xDoc);
  static std::filesystem::path DataDirectory();

private:
  static wb::Result<void> WriteText(const pugi::xml_document& xDoc, const std::filesystem::path& file,
                                    const std::string& traceName, bool doEncrypt);
};
