#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string_view>

namespace wb {

inline constexpr unsigned k_private_directory_mode = 0700;
inline constexpr unsigned k_private_file_mode = 0600;

// Creates directory and any missing parent with mode 0700. Directories that already exist are
// left as they are.
Result<void> create_private_directory(const std::filesystem::path& directory);

// Replaces file with contents, mode 0600, so that a crash or a full disk at any moment leaves
// either the old file or the new one, never a mix: the bytes go to a temporary file in the same
// directory, are flushed to the disk, and the temporary file is renamed over the old one; then the
// directory itself is flushed so that the rename survives a power cut. On failure the old file is
// untouched and no temporary file is left behind.
Result<void> write_private_file(const std::filesystem::path& file, std::string_view contents);

// Removes file (a missing one is no failure) through the same file operations as
// write_private_file, then flushes its directory, so that the removal survives a power cut as a
// save's rename does.
Result<void> remove_private_file(const std::filesystem::path& file);

// The suffix of write_private_file's temporary files ("<file name>.tmp-XXXXXX"), so that an owner
// can sweep away the ones a crash left behind.
inline constexpr std::string_view k_temporary_file_infix = ".tmp-";

} // namespace wb
