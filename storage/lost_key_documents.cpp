#include "storage/lost_key_documents.h"

#include "engine/core/log.h"
#include "engine/platform/data_files.h"
#include "engine/platform/private_files.h"
#include "storage/data_encryptor.h"

#include <algorithm>
#include <pugixml.hpp>

namespace {

namespace fs = std::filesystem;

// A document's name, or a set-aside copy of one.
bool is_document_name(const std::string& name) {
  return name.ends_with(".xml") || name.find(".xml.corrupt") != std::string::npos;
}

// Plain XML needs no key (it is read as it stands), and an empty file holds nothing to decipher.
bool may_be_enciphered(const fs::path& file) {
  wb::Result<std::string> read = wb::read_data_file(file);
  if (!read) return false;
  const std::string& text = read.value();
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  return text.compare(first, 1, "<") != 0 && text.compare(first, 3, "\xEF\xBB\xBF") != 0;
}

// The folders "<stem>-N" of directory, lowest number first.
std::vector<fs::path> numbered_folders(const fs::path& directory, std::string_view stem) {
  std::vector<std::pair<long, fs::path>> found;
  const std::string prefix = std::string(stem) + "-";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || !entry.is_directory(error)) continue;
    std::string number = name.substr(prefix.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) continue;
    found.emplace_back(std::stol(number), entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> folders;
  for (auto& [number, path] : found) folders.push_back(std::move(path));
  return folders;
}

bool deciphers(const fs::path& document, const std::string& key_text) {
  wb::Result<std::string> read = wb::read_data_file(document);
  if (!read) return false;
  // A trial key of its own: the device's cipher stays as it is.
  const Cipher trial(key_text);
  try {
    std::string text = trial.Decrypt(read.value());
    pugi::xml_document parsed;
    return text.starts_with('<') && parsed.load_buffer(text.data(), text.size()) && parsed.document_element();
  } catch (const DataEncryptor::DecryptError&) {
    return false;
  }
}

// Whether the key is the one of the folder's documents: it deciphers one of them (set-aside copies
// aside, which may be damaged).
bool is_key_of(const std::vector<fs::path>& documents, const std::string& key_text) {
  return std::any_of(documents.begin(), documents.end(), [&](const fs::path& document) {
    return document.extension() == ".xml" && deciphers(document, key_text);
  });
}

wb::Result<void> move_into(const fs::path& entry, const fs::path& folder) {
  return wb::rename_without_replacing(entry, folder / entry.filename());
}

// Moves the entries of directory that stand in the way of the folder's documents and its own
// enciphered documents, with their key file unless that is the key that comes back, into a new
// interim folder; nothing when there are no such entries (a key that enciphered nothing is
// replaced).
wb::Result<std::optional<fs::path>> keep_interim(const fs::path& directory, const fs::path& lost,
                                                 const fs::path& key_file, bool move_key) {
  std::vector<fs::path> moving = LostKeyDocuments::EncipheredDocuments(directory);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(lost, error)) {
    fs::path in_the_way = directory / entry.path().filename();
    bool taken = fs::symlink_status(in_the_way, error).type() != fs::file_type::not_found;
    if (entry.path().filename() != key_file.filename() && taken &&
        std::find(moving.begin(), moving.end(), in_the_way) == moving.end())
      moving.push_back(in_the_way);
  }
  if (moving.empty()) return std::optional<fs::path>();
  if (move_key && fs::symlink_status(key_file, error).type() != fs::file_type::not_found) moving.push_back(key_file);
  WB_TRY_ASSIGN(fs::path interim, wb::create_unused_directory(directory, LostKeyDocuments::k_interim_stem));
  for (const fs::path& entry : moving) WB_TRY(move_into(entry, interim));
  return std::optional<fs::path>(interim);
}

wb::Result<void> bring_back(const fs::path& directory, const fs::path& lost, const fs::path& key_file,
                            const std::string& key_text, bool key_from_folder) {
  WB_TRY_ASSIGN(std::optional<fs::path> interim, keep_interim(directory, lost, key_file, key_from_folder));
  if (key_from_folder) {
    WB_TRY(wb::write_private_file(key_file, key_text));
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(lost, error)) {
    if (entry.path().filename() == key_file.filename()) continue;
    WB_TRY(move_into(entry.path(), directory));
  }
  // The folder's key file is now a copy of the stored key, or a damaged one that the documents
  // have shown to be worthless.
  fs::remove(lost / key_file.filename(), error);
  fs::remove(lost, error);
  if (interim)
    wb::log_warning("cipher key: the documents kept in '{}' are back; what was written in the meantime is kept "
                    "with its key in '{}'",
                    lost.string(), interim->string());
  else
    wb::log_info("cipher key: the documents kept in '{}' are back", lost.string());
  return {};
}

} // namespace

std::vector<fs::path> LostKeyDocuments::EncipheredDocuments(const fs::path& directory) {
  std::vector<fs::path> documents;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (!is_document_name(entry.path().filename().string()) || !entry.is_regular_file(error)) continue;
    if (may_be_enciphered(entry.path())) documents.push_back(entry.path());
  }
  std::sort(documents.begin(), documents.end());
  return documents;
}

wb::Result<fs::path> LostKeyDocuments::KeepAside(const fs::path& directory, const fs::path& keyFile,
                                                 const std::vector<fs::path>& documents) {
  WB_TRY_ASSIGN(fs::path folder, wb::create_unused_directory(directory, k_lost_stem));
  std::error_code error;
  // The key goes first: whatever else could be moved is then with it.
  if (fs::symlink_status(keyFile, error).type() != fs::file_type::not_found) {
    WB_TRY(move_into(keyFile, folder));
  }
  for (const fs::path& document : documents) WB_TRY(move_into(document, folder));
  return folder;
}

std::optional<std::string> LostKeyDocuments::BringBack(const fs::path& directory, const fs::path& keyFile,
                                                       std::optional<std::string> (*readKey)(const fs::path&)) {
  for (const fs::path& lost : numbered_folders(directory, k_lost_stem)) {
    const std::vector<fs::path> documents = EncipheredDocuments(lost);
    if (documents.empty()) continue;
    for (bool from_folder : {true, false}) {
      std::optional<std::string> key = readKey(from_folder ? lost / keyFile.filename() : keyFile);
      if (!key || !is_key_of(documents, *key)) continue;
      if (wb::Result<void> back = bring_back(directory, lost, keyFile, *key, from_folder); !back) {
        wb::log_error("cipher key: the documents kept in '{}' decipher again but could not all be brought back: {}",
                      lost.string(), back.error().text());
        return std::nullopt;
      }
      return key;
    }
  }
  return std::nullopt;
}
