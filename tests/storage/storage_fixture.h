/*
 * Gives storage tests an engine of their own and helpers that handle raw files in its data
 * directory, past XMLParser. The key and the trace sink are global, so SetUp and TearDown both
 * reset the key and the sink is taken out at the end.
 */
#pragma once

#include "engine/core/trace.h"
#include "storage/cipher_key_setting.h"
#include "storage/xml_parser.h"
#include "tests/support/app_world.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace wb::test {

// A fresh engine with a scratch data directory, the key taken from that directory (never from the
// environment), and the trace recorded.
struct StorageTest : ::testing::Test {
  AppWorld app;
  std::vector<std::string> saves;

  void SetUp() override {
    ::unsetenv(CipherKeySetting::k_environment_variable);
    CipherKeySetting::Forget();
    // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    Trace::set_sink([this](std::string_view event, const std::vector<std::string>& args) {
      if (event == "doc.save" && !args.empty()) saves.push_back(args[0]);
    });
  }
  void TearDown() override {
    Trace::set_sink(nullptr);
    ::unsetenv(CipherKeySetting::k_environment_variable);
    CipherKeySetting::Forget();
  }

  std::filesystem::path data() const { return XMLParser::DataDirectory(); }

  // A missing file reads as an empty string, just like an empty one; exists tells them apart.
  std::string read(const std::string& name) const {
    std::ifstream in(data() / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Replaces the whole file. A folder in the name must exist already, since a stream creates none.
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(data() / name, std::ios::binary) << bytes;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(data() / name); }

  // The text must be well-formed, as the load result is not looked at.
  static XmlDocument parse(const std::string& text) {
    auto document = std::make_unique<pugi::xml_document>();
    document->load_string(text.c_str());
    return XmlDocument(std::move(document));
  }
};

} // namespace wb::test
