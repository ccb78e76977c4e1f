// Reads a child's document from the data directory as the profile store does: the bytes on the
// disk are deciphered and parsed. The first input byte says what the rest is:
//   0  the file as stored (Base64 of a cipher text, plain XML or anything at all);
//   1  the text of a document, enciphered with the key before it is stored, so that the XML reader
//      behind the cipher is reached with text of the fuzzer's choosing;
//   2  the same, with the stored text cut short by 1 to 24 characters, as an interrupted copy
//      would leave it.
// A document that reads must save and read back equal: the store writes every document it
// loads back to the disk, and one that cannot be read again would be set aside, a child lost.

#include "fuzz/fuzz_scratch.h"
#include "storage/cipher_key_setting.h"
#include "storage/data_encryptor.h"
#include "storage/xml_parser.h"

#include "engine/testing/fake_platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using wb::fuzz::FuzzScratch;

constexpr const char* k_file = "Child 1.xml";

wb::FakePlatform& platform() {
  static wb::FakePlatform s_platform;
  return s_platform;
}

std::string stored_form(std::uint8_t mode, std::string_view body) {
  switch (mode % 3) {
  case 1: return DataEncryptor::Encrypt(std::string(body));
  case 2: {
    std::string stored = DataEncryptor::Encrypt(std::string(body));
    size_t cut = std::min<size_t>(stored.size(), 1 + mode / 3 % 24);
    return stored.substr(0, stored.size() - cut);
  }
  default: return std::string(body);
  }
}

// The document, or nothing for the two failures a caller is told to expect.
XmlDocument read_document() {
  try {
    return XMLParser::ParseXML(k_file, XMLParser::FileLocation::PersistantResource, true);
  } catch (const DataEncryptor::DecryptError&) {
  } catch (const XMLParser::XmlError&) {}
  return {};
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "document fuzzer: %s\n", what);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzScratch::silence_log();
  // The key is drawn into the scratch data directory, never read from a file the host names.
  ::unsetenv(CipherKeySetting::k_environment_variable);
  platform();
  if (!CipherKeySetting::Apply(XMLParser::DataDirectory())) fail("no cipher key in the scratch directory");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view body = FuzzScratch::text_of(data + 1, size - 1);
  FuzzScratch::write_file(XMLParser::DataDirectory() / k_file, stored_form(data[0], body));
  XmlDocument document = read_document();
  if (!document) return 0;
  if (!XMLParser::SaveXML(*document, k_file, true)) fail("a document that was read cannot be saved");
  XmlDocument again = read_document();
  if (!again) fail("a saved document does not read back");
  if (XMLParser::ToText(*again) != XMLParser::ToText(*document)) fail("a saved document reads back changed");
  return 0;
}
