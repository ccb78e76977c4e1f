#pragma once

#include "engine/testing/fake_directories.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wb::test {

struct ZipEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

enum class ZipCompression { Store, Deflate };

// Writes zip archives with libzip into a temporary directory that goes away with the fixture.
class ZipFixture {
public:
  std::filesystem::path write_zip(const std::string& file_name, const std::vector<ZipEntry>& entries,
                                  ZipCompression compression = ZipCompression::Deflate) const;
  std::filesystem::path write_file(const std::string& file_name, const std::vector<std::uint8_t>& bytes) const;
  std::vector<std::uint8_t> read_file(const std::filesystem::path& file) const;
  const std::filesystem::path& directory() const { return m_directory.root(); }

private:
  FakeDirectories m_directory;
};

std::vector<std::uint8_t> bytes_of(std::string_view text);
// The smallest valid-looking PNG header (signature and IHDR) followed by filler bytes.
std::vector<std::uint8_t> png_bytes(std::uint32_t width, std::uint32_t height, size_t filler = 16);

} // namespace wb::test
