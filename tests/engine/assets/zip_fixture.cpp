/*
 * Creates real zip archives and plain files in the fixture's directory and builds byte vectors to
 * fill them with. The write functions return the full path, which read_file can take to get the
 * bytes back. Failures reported by libzip are thrown as runtime errors that carry its message
 * where an archive is open.
 */
#include "tests/engine/assets/zip_fixture.h"

#include <fstream>
#include <stdexcept>
#include <zip.h>

namespace wb::test {

std::filesystem::path ZipFixture::write_zip(const std::string& file_name, const std::vector<ZipEntry>& entries,
                                            ZipCompression compression) const {
  auto path = directory() / file_name;
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) throw std::runtime_error("cannot create test zip");
  for (const auto& entry : entries) {
    // libzip reads the buffer when the archive is closed; entries outlive that call.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error("cannot add " + entry.name + ": " + zip_strerror(archive));
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             compression == ZipCompression::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  // libzip writes the file during the close, so this is where write errors show up.
  if (zip_close(archive) != 0) throw std::runtime_error(std::string("cannot write test zip: ") + zip_strerror(archive));
  return path;
}

std::filesystem::path ZipFixture::write_file(const std::string& file_name,
                                             const std::vector<std::uint8_t>& bytes) const {
  auto path = directory() / file_name;
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::uint8_t> ZipFixture::read_file(const std::filesystem::path& file) const {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty vector, the same as an empty file.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> png_bytes(std::uint32_t width, std::uint32_t height, size_t filler) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t value : {width, height}) {
    // PNG stores numbers with the high byte first: 300 becomes 0, 0, 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  bytes.insert(bytes.end(), filler, 0x42);
  return bytes;
}

} // namespace wb::test
