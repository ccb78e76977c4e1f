/*
 * Reads, writes, checks for and removes the XML documents of the data directory, and reads those
 * shipped as resources. A read passes through name check, key, size-limited file read, deciphering
 * and parsing; a save runs the reverse way and ends in WriteText. Whatever needs the cipher calls
 * CipherKeySetting::Apply first, as that call may also move documents within the directory.
 * ParseXML returns an empty document for a missing one and throws for one it cannot read, while
 * the saving methods report failure by their return value.
 */
#include "storage/xml_parser.h"

#include "engine/assets/xml_limits.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/platform/data_files.h"
#include "engine/platform/platform.h"
#include "engine/platform/private_files.h"
#include "engine/runtime/engine.h"
#include "storage/cipher_key_setting.h"
#include "storage/data_encryptor.h"

#include <cerrno>

namespace {

using FileLocation = XMLParser::FileLocation;

constexpr std::string_view k_utf8_byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view k_corrupt_suffix = ".corrupt";

// One name inside a directory: nothing that could point elsewhere.
bool is_plain_name(const std::string& name) {
  // A slash would lead into another directory, and an embedded NUL would cut the name short once
  // it reaches the system as a C string.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// True means refused, so callers leave at once when this returns true.
bool refuse_name(const std::string& name, std::string_view action) {
  if (is_plain_name(name)) return false;
  wb::log_error("XMLParser: refusing to {} '{}': not a plain file name", action, name);
  return true;
}

// For the paths that report by exception; the saving methods call Apply themselves and return the
// failure instead.
void require_key() {
  if (!CipherKeySetting::Apply(XMLParser::DataDirectory()))
    throw XMLParser::NoKeyError("no cipher key is available for the stored documents");
}

bool dir_exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Any entry, whatever its kind: a directory or FIFO named like a document is read, and so found to
// be unreadable and kept aside, instead of passing for a missing document that every save then
// fails to replace.
bool entry_exists_at(const std::filesystem::path& path) {
  // status follows symbolic links, so a link whose target is gone counts as no entry.
  std::error_code error;
  return std::filesystem::exists(std::filesystem::status(path, error));
}

// Narrower than entry_exists_at: a directory does not count here. For a directory named like a
// document, fileExists says no while ParseXML still tries to read it and throws.
bool file_exists_at(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

// The most a stored file can hold of a text within the limits: its Base64 form once enciphered
// (at most one block of padding), behind a byte-order mark.
constexpr size_t k_max_stored_bytes = 4 * ((wb::XmlLimits::k_max_bytes + 16) / 3 + 1) + k_utf8_byte_order_mark.size();

// Failures are sorted into exception types: XmlError for an oversized file, as for one that does
// not parse, AccessError for missing permission, and a plain runtime_error for other read errors.
// The byte-order mark is dropped from the stored text, thus before any deciphering.
std::string read_file(const std::filesystem::path& file) {
  // Refused before it is read, so that an oversized file never fills memory.
  wb::Result<std::string> read = wb::read_data_file(file, k_max_stored_bytes);
  if (!read) {
    const wb::Error& error = read.error();
    if (error.kind == wb::ErrorKind::TooLarge)
      throw XMLParser::XmlError(wb::format("{}, more than a document may hold", error.message));
    if (error.code == EACCES || error.code == EPERM) throw XMLParser::AccessError(error.message);
    throw std::runtime_error(error.message);
  }
  std::string text = read.take();
  if (std::string_view(text).starts_with(k_utf8_byte_order_mark)) text.erase(0, k_utf8_byte_order_mark.size());
  return text;
}

// A document with a root element, or the reason it is not one.
XmlDocument parse_text(const std::string& text, std::string& error) {
  // On failure the result is empty and error holds the reason; the caller decides what that means.
  // parse_resource logs it and goes on, ParseXML throws.
  auto document = std::make_unique<pugi::xml_document>();
  if (std::optional<wb::XmlLimits::Fault> fault = wb::XmlLimits::load(*document, text)) {
    error = wb::format("{} at offset {}", fault->reason, fault->offset);
    return {};
  }
  if (!document->document_element()) {
    error = "no root element";
    return {};
  }
  return XmlDocument(std::move(document));
}

XmlDocument parse_resource(const std::string& path) {
  wb::Engine* engine = wb::Engine::current();
  // Without a running engine, a resource is treated like a missing one.
  std::optional<std::string> text = engine ? engine->resources().load_text(path) : std::nullopt;
  if (!text) {
    wb::log_warning("XMLParser: no resource document '{}'", path);
    return {};
  }
  std::string error;
  XmlDocument document = parse_text(*text, error);
  if (!document) wb::log_error("XMLParser: resource document '{}' cannot be read: {}", path, error);
  return document;
}

// pugixml hands over its output in pieces, so each call has to append.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

std::filesystem::path XMLParser::DataDirectory() { return wb::Platform::directories().data_directory(); }

std::string XMLParser::ToText(const pugi::xml_node& xDoc) {
  StringWriter writer;
  // With these flags pugixml adds no XML declaration of its own, and the text is UTF-8 without a
  // byte-order mark.
  xDoc.print(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  // A member is not moved out implicitly on return; without std::move the whole text would be
  // copied.
  return std::move(writer.text);
}

// isEncrypted concerns the document's content only; a directory name is enciphered either way. An
// empty result means a refused name, or that the document or its directory is not there. What
// Decrypt throws passes through to the caller.
XmlDocument XMLParser::ParseXML(const std::string& path, FileLocation location, bool isEncrypted,
                                const std::string& directoryName) {
  if (location == FileLocation::ApplicationResource) return parse_resource(path);
  if (location != FileLocation::PersistantResource) return {};
  if (refuse_name(path, "read")) return {};
  // The key comes first: taking it may keep documents of a lost key aside, or bring them back.
  if (isEncrypted) require_key();
  std::filesystem::path file;
  if (directoryName == k_no_directory) {
    file = DataDirectory() / path;
  } else {
    require_key(); // the directory's name is enciphered whatever the document is
    // The directory is found by enciphering its name again, so this relies on GetEncryptedString
    // giving the same text for the same name and key as it did in SaveXMLToPath.
    std::string directory = DataEncryptor::GetEncryptedString(directoryName);
    // The enciphered form is what becomes part of the path, so that is the one checked.
    if (!is_plain_name(directory) || !dir_exists(DataDirectory() / directory)) return {};
    file = DataDirectory() / directory / path;
  }
  if (!entry_exists_at(file)) return {};
  std::string text = read_file(file);
  if (isEncrypted) text = DataEncryptor::Decrypt(text);
  std::string error;
  XmlDocument document = parse_text(text, error);
  if (!document) throw XmlError("'" + path + "' is not a readable XML document: " + error);
  return document;
}

bool XMLParser::fileExists(const std::string& path, FileLocation location) {
  // Resources are not looked up here; a missing one shows only when ParseXML returns an empty
  // document.
  if (location == FileLocation::ApplicationResource) return true;
  if (location != FileLocation::PersistantResource || !is_plain_name(path)) return false;
  return file_exists_at(DataDirectory() / path);
}

// Here doEncrypt is about the directory's name, not the file's content as in ParseXML. It must be
// true to find what SaveXMLToPath wrote, and it throws NoKeyError when there is no key.
bool XMLParser::FileExistsInDirectory(const std::string& fileName, const std::string& directoryName, bool doEncrypt) {
  std::string directory = directoryName;
  if (doEncrypt) {
    require_key();
    directory = DataEncryptor::GetEncryptedString(directoryName);
  }
  if (!is_plain_name(directory) || !is_plain_name(fileName)) return false;
  if (!dir_exists(DataDirectory() / directory)) return false;
  return file_exists_at(DataDirectory() / directory / fileName);
}

wb::Result<void> XMLParser::SaveDocument(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt) {
  if (refuse_name(fileName, "save")) return wb::Error{"", 0, "not a plain file name: " + fileName, EINVAL};
  return WriteText(xDoc, DataDirectory() / fileName, fileName, doEncrypt);
}

// Drops the reason, which has been logged by the time SaveDocument returns.
bool XMLParser::SaveXML(const pugi::xml_document& xDoc, const std::string& fileName, bool doEncrypt) {
  return SaveDocument(xDoc, fileName, doEncrypt).ok();
}

// doEncrypt decides only whether the content is enciphered. The directory's name always is, so
// even a plain document cannot be saved here without a key.
bool XMLParser::SaveXMLToPath(const pugi::xml_document& xDoc, const std::string& fileName,
                              const std::string& directoryName, bool doEncrypt) {
  if (refuse_name(fileName, "save")) return false;
  if (!CipherKeySetting::Apply(DataDirectory())) {
    wb::log_error("XMLParser: '{}' not saved: no cipher key for its directory name", fileName);
    return false;
  }
  std::string directory = DataEncryptor::GetEncryptedString(directoryName);
  if (directory.empty() || refuse_name(directory, "save into")) return false;
  if (wb::Result<void> made = wb::create_private_directory(DataDirectory() / directory); !made) {
    wb::log_error("XMLParser: '{}' not saved: {}", fileName, made.error().text());
    return false;
  }
  return WriteText(xDoc, DataDirectory() / directory / fileName, directory + "/" + fileName, doEncrypt).ok();
}

wb::Result<void> XMLParser::WriteText(const pugi::xml_document& xDoc, const std::filesystem::path& file,
                                      const std::string& traceName, bool doEncrypt) {
  std::string text = ToText(xDoc);
  if (doEncrypt) {
    // SaveDocument arrives here without having asked for the key. Failing before the file is
    // touched keeps the previous document, rather than writing plain text where cipher text was
    // asked for.
    if (!CipherKeySetting::Apply(DataDirectory())) {
      wb::log_error("XMLParser: '{}' not saved: no cipher key", traceName);
      return wb::Error{"", 0, "no cipher key", ENOKEY};
    }
    text = DataEncryptor::Encrypt(text);
  }
  // The file is written only if its directory could be made; written then carries the first
  // failure of the two steps.
  wb::Result<void> written = wb::create_private_directory(file.parent_path());
  if (written) written = wb::write_private_file(file, text);
  if (!written) {
    wb::log_error("XMLParser: '{}' not saved, the previous file is kept: {}", traceName, written.error().text());
    return written;
  }
  // Emitted only after a successful write, so a trace shows no save that failed.
  wb::Trace::emit("doc.save", {traceName});
  return {};
}

void XMLParser::deleteFile(const std::string& path, FileLocation location) {
  if (location != FileLocation::PersistantResource || refuse_name(path, "delete")) return;
  std::filesystem::path file = DataDirectory() / path;
  // Deleting a missing document is no error, and a directory of that name is left alone.
  if (!file_exists_at(file)) return;
  if (wb::Result<void> removed = wb::remove_private_file(file); !removed)
    wb::log_error("XMLParser: {}", removed.error().text());
}

std::optional<std::string> XMLParser::MoveAside(const std::string& path) {
  if (refuse_name(path, "move aside")) return std::nullopt;
  wb::Result<std::filesystem::path> aside = wb::move_aside(DataDirectory() / path, k_corrupt_suffix);
  if (!aside) {
    wb::log_error("XMLParser: {}", aside.error().text());
    return std::nullopt;
  }
  // Just the new name inside the data directory, not the full path.
  return aside.value().filename().string();
}

void XMLParser::RemoveLeftoverTemporaries() {
  std::error_code error;
  std::filesystem::directory_iterator it(DataDirectory(), error);
  if (error) return;
  // The infix must directly follow ".xml", but anything may come after it. "Child 1.xml" itself
  // lacks the infix and stays, and so do temporaries of files with another extension.
  const std::string infix = ".xml" + std::string(wb::k_temporary_file_infix);
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (name.find(infix) == std::string::npos || !entry.is_regular_file(error)) continue;
    // A failed removal is ignored: the file stays and is tried again at the next call. Only the
    // data directory itself is searched, not the directories within it.
    std::filesystem::remove(entry.path(), error);
  }
}
