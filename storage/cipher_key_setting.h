#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the documents' cipher key comes from. The key is a text of 32 ASCII decimal digits; the
// program has none built in. Two sources, in this order:
//
//  1. The environment variable WORDBLOOM_CIPHER_KEY_FILE, naming a file that holds the key (the
//     32 digits; white space around them is ignored). A host that manages keys itself, or a test
//     rig that must read files of another device, sets it. When it is set but the file is missing
//     or holds anything else, there is no key: documents are neither read nor written, so that no
//     file is ever enciphered with a key the operator did not mean.
//  2. Otherwise the key kept in the private data directory under k_key_file_name (mode 0600). On
//     the first start it is drawn from the secure random source and stored there before any
//     document is written. A key file that cannot be read never causes a document it may
//     decipher to be replaced: the key file and those documents are kept together in a folder of
//     their own and come back when a parent restores the key (see LostKeyDocuments); meanwhile
//     the app runs with a fresh key and the default child. A damaged key file with no document
//     beside it is kept under a name not yet taken ("<name>.corrupt", "<name>.corrupt-2", ...).
//
// Only regular files are read as key files; a FIFO or a device in its place cannot block the app.
// The key is never logged, shown or written anywhere else.
class CipherKeySetting {
public:
  static constexpr const char* k_environment_variable = "WORDBLOOM_CIPHER_KEY_FILE";
  // Child documents are a name of letters, digits and spaces followed by ".xml": a name with a
  // '-' and another extension can never be one of them.
  static constexpr std::string_view k_key_file_name = "document-key.wb-secret";
  static constexpr std::string_view k_corrupt_suffix = ".corrupt";

  // Makes the cipher use the key for documents of data_directory, loading or creating it on the
  // first call for that directory. False (with a log line) when no key can be had.
  static bool Apply(const std::filesystem::path& data_directory);

  // A fresh key text: 32 digits, each drawn uniformly from the secure random source (bytes of 250
  // and above are drawn again, so that no digit is favoured). Nothing when the source fails.
  static std::optional<std::string> DrawKeyText();

  // Forgets the key held in memory; the next Apply loads it again.
  static void Forget();
};
