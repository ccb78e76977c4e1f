/*
 * Discards log lines and writes inputs to disk, aborting when a write fails.
 */
#include "fuzz/fuzz_scratch.h"

#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace wb::fuzz {

void FuzzScratch::silence_log() {
  Log::set_sink([](LogLevel, std::string_view) {});
}

void FuzzScratch::write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error, like a failed open, shows in the test
  // below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write '%s'\n", file.c_str());
    std::abort();
  }
}

} // namespace wb::fuzz
