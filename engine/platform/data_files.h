#pragma once

#include "engine/core/result.h"

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace wb {

// The whole text of a data file, or why there is none: an Error of kind Missing, NotRegular or
// TooLarge (more than max_size bytes), or Other, with the system's error number as its code. Only a
// regular file (or a link to one) is read: a FIFO, a device or a directory where a data file
// belongs is reported as NotRegular before it is opened, and the file is opened so that it cannot
// block even if the entry is swapped for a FIFO in between, so that no such entry can hang the app.
Result<std::string> read_data_file(const std::filesystem::path& file,
                                   std::size_t max_size = std::numeric_limits<std::size_t>::max());

// Renames from to to, failing (with EEXIST in the reason) when an entry of that name exists: no
// entry is ever replaced, whatever its kind.
Result<void> rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Keeps an entry that cannot be used (a file, a directory, anything) under the first of
// "<name><suffix>", "<name><suffix>-2", "-3", ... in the same directory that no entry holds, so
// that a later copy never replaces an earlier one. Returns the new path.
Result<std::filesystem::path> move_aside(const std::filesystem::path& entry, std::string_view suffix);

// Creates a new private directory "<stem>-1", "<stem>-2", ... in parent, never one that exists.
Result<std::filesystem::path> create_unused_directory(const std::filesystem::path& parent, std::string_view stem);

// Removes the temporary files that write_private_file left beside file when it was stopped by a
// crash ("<file name>.tmp-XXXXXX", regular files only). They never hold anything needed: until
// the rename that ends a write, the old file is whole.
void remove_leftover_temporaries(const std::filesystem::path& file);

} // namespace wb
