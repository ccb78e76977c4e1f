/*
 * Gives each test its own directory on disk and the registered classes that its templates name,
 * and removes the directory afterwards. Files are written below root, and error_of turns a load
 * into text that a test can compare in one line.
 */
#include "tests/engine/assets/template_fixture.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace wb::test {

namespace {
std::filesystem::path unique_directory() {
  static std::atomic<int> s_counter{0};
  // The process id separates test programs running side by side, the counter the fixtures within
  // one.
  auto dir = std::filesystem::temp_directory_path() /
             ("wordbloom-templates-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++));
  std::filesystem::create_directories(dir);
  return dir;
}
} // namespace

TemplateTest::TemplateTest() : root(unique_directory()), folder(root) {
  registry.add<TapControl>("TapControl");
  registry.add<KeypadScript>("KeypadScript");
  registry.add<StepJournal>("StepJournal");
}

TemplateTest::~TemplateTest() {
  // The overload with an error code doesn't throw when the removal fails; an exception leaving a
  // destructor would end the program.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void TemplateTest::write(const std::string& relative, const std::string& text) const {
  auto file = root / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void TemplateTest::write_png(const std::string& relative, int width, int height) const {
  auto be = [](std::string& s, int v) {
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
  };
  std::string png = "\x89PNG\r\n\x1a\n";
  be(png, 13);
  png += "IHDR";
  be(png, width);
  be(png, height);
  // The length 5 keeps the zero bytes. The file ends after this header and four zero checksum
  // bytes, 33 bytes in all, without pixel data.
  png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  write(relative, png);
}

std::string TemplateTest::error_of(const std::string& path) {
  auto result = loader.load(path);
  return result ? "loaded" : result.error().text();
}

} // namespace wb::test
