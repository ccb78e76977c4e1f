#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace wb::fuzz {

// What every fuzz target shares: a quiet log (a line per input would cost more than the input
// itself), and files written whole without the durable replace of the product, since a fuzz input
// lives for one run and is never worth a flush to the disk.
class FuzzScratch {
public:
  // Drops every log line from now on.
  static void silence_log();
  // Creates or replaces file with bytes; a file that cannot be written ends the run, as no input
  // could then be tried.
  static void write_file(const std::filesystem::path& file, std::string_view bytes);
  static std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
  }
};

} // namespace wb::fuzz
