#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The documents of a data directory whose key is lost, kept together with what is left of that
// key so that no child's data is ever replaced, and brought back once a key that deciphers them
// can be read again.
//
// When the key file of a data directory cannot be read (damaged, empty, not a regular file) or is
// missing while enciphered documents are there, the key file and those documents are moved into a
// new folder "lost-key-N" of the data directory (a number no folder holds), and the app goes on
// with a fresh key and the default child, as on a first start. At every later start each such
// folder is tried: when a key that can be read now deciphers its documents (the key file in the
// folder, put right by a parent, or the key file of the data directory, restored by a parent), the
// documents come back. What was written in the meantime, with its own key, is kept in a new folder
// "interim-key-N" instead of being replaced; that folder is never brought back by itself.
class LostKeyDocuments {
public:
  static constexpr std::string_view k_lost_stem = "lost-key";
  static constexpr std::string_view k_interim_stem = "interim-key";

  // The entries of directory that may be documents enciphered with its key: regular files named
  // "<name>.xml", or set-aside copies "<name>.xml.corrupt...", that hold something other than
  // plain XML.
  static std::vector<std::filesystem::path> EncipheredDocuments(const std::filesystem::path& directory);

  // Moves keyFile (when it exists) and documents into a new "lost-key-N" folder of directory; the
  // folder, or why not everything could be moved (what was moved stays there).
  static wb::Result<std::filesystem::path> KeepAside(const std::filesystem::path& directory,
                                                     const std::filesystem::path& keyFile,
                                                     const std::vector<std::filesystem::path>& documents);

  // Brings back the documents of the first "lost-key-N" folder that a key readable now deciphers,
  // storing that key as keyFile (the key file of directory); the key text, or nothing when no
  // folder came back. readKey reads a key file (nothing when it holds no usable key).
  static std::optional<std::string> BringBack(const std::filesystem::path& directory,
                                              const std::filesystem::path& keyFile,
                                              std::optional<std::string> (*readKey)(const std::filesystem::path&));
};
