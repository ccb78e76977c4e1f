/*
 * Follows the cipher key from its source to the documents it protects. With no setting, the first
 * save draws a key and stores it in the data directory; with the environment variable set, the key
 * comes from the named file alone, and a bad one means no saving or reading of encrypted
 * documents. The setting is remembered between calls, so tests call Forget where a later start or
 * a changed key file has to be seen. The last test checks how evenly the digits of drawn keys are
 * spread.
 */
#include "engine/testing/log_capture.h"
#include "storage/data_encryptor.h"
#include "tests/storage/storage_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <sys/stat.h>

using wb::test::StorageTest;
using Location = XMLParser::FileLocation;

namespace {

// A valid key is exactly 32 decimal digits.
const std::string k_operator_key = "31415926535897932384626433832795";

struct CipherKeyTest : StorageTest {
  XmlDocument document = parse("<UserData><StudentName Name=\"Child 1\" IsActive=\"true\" /></UserData>");
  std::filesystem::path key_file() const { return data() / std::string(CipherKeySetting::k_key_file_name); }
  // A key file outside the data directory, as an operator would keep one.
  std::filesystem::path operator_file(const std::string& contents) const {
    // Each call overwrites the same file, so only the last contents count.
    std::filesystem::path file = app.platform.directories.root() / "operator.key";
    std::ofstream(file, std::ios::binary) << contents;
    return file;
  }
};

} // namespace

TEST_F(CipherKeyTest, FirstStartDrawsAKeyAndKeepsItPrivatelyForLaterStarts) {
  ASSERT_FALSE(std::filesystem::exists(key_file()));
  ASSERT_TRUE(XMLParser::SaveXML(*document, "UserData.xml", true));
  std::string key = read(std::string(CipherKeySetting::k_key_file_name));
  EXPECT_TRUE(DataEncryptor::IsValidKeyText(key));
  struct stat info {};
  ASSERT_EQ(::stat(key_file().c_str(), &info), 0);
  // Only the owner may read or write the key file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A later start loads the same key: the document still reads.
  CipherKeySetting::Forget();
  // Puts a wrong key in place. The document can be read back only if parsing loads the stored key
  // again.
  DataEncryptor::SetKeyText(k_operator_key);
  XmlDocument back = XMLParser::ParseXML("UserData.xml", Location::PersistantResource, true);
  ASSERT_TRUE(back);
  EXPECT_EQ(XMLParser::ToText(*back), XMLParser::ToText(*document));
  EXPECT_EQ(read(std::string(CipherKeySetting::k_key_file_name)), key);
}

TEST_F(CipherKeyTest, TheKeyIsNeverLogged) {
  wb::LogCapture log;
  ASSERT_TRUE(XMLParser::SaveXML(*document, "UserData.xml", true));
  write("Bad.xml", "not a cipher text");
  // The failing read is part of the check, since error messages could carry the key too.
  EXPECT_THROW(XMLParser::ParseXML("Bad.xml", Location::PersistantResource, true), XMLParser::XmlError);
  std::string key = read(std::string(CipherKeySetting::k_key_file_name));
  // An empty key would be found in every line, so the search means something only after this
  // check.
  ASSERT_EQ(key.size(), 32u);
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(CipherKeyTest, EnvironmentSettingNamesTheKeyFileAndNoKeyIsStored) {
  ::setenv(CipherKeySetting::k_environment_variable, operator_file(k_operator_key + "\n").c_str(), 1);
  // The newline at the end of the operator's file is accepted and is not part of the key.
  ASSERT_TRUE(XMLParser::SaveXML(*document, "UserData.xml", true));
  EXPECT_FALSE(std::filesystem::exists(key_file()));
  DataEncryptor::SetKeyText(k_operator_key);
  // Equal key and text give equal cipher text, so comparing the bytes proves which key was used.
  EXPECT_EQ(read("UserData.xml"), DataEncryptor::Encrypt(XMLParser::ToText(*document)));
}

TEST_F(CipherKeyTest, ABadSettingMeansNoKeyAndNothingWritten) {
  struct Case {
    const char* what;
    std::string contents;
  };
  // The second case has the right length, 31 digits and a letter, so it fails on the character;
  // the third has one digit too many.
  for (const Case& c : {Case{"too short", "1234"}, Case{"letters", "3141592653589793238462643383279x"},
                        Case{"33 digits", k_operator_key + "1"}, Case{"empty", ""}}) {
    ::setenv(CipherKeySetting::k_environment_variable, operator_file(c.contents).c_str(), 1);
    // Makes the setting read the file again, or the result of the round before would stand.
    CipherKeySetting::Forget();
    wb::LogCapture log;
    EXPECT_FALSE(XMLParser::SaveXML(*document, "UserData.xml", true)) << c.what;
    EXPECT_TRUE(log.contains(CipherKeySetting::k_environment_variable, wb::LogLevel::Error)) << c.what;
  }
  ::setenv(CipherKeySetting::k_environment_variable, (data() / "no-such.key").c_str(), 1);
  EXPECT_FALSE(XMLParser::SaveXML(*document, "UserData.xml", true));
  EXPECT_FALSE(exists("UserData.xml"));
  EXPECT_FALSE(std::filesystem::exists(key_file())) << "a bad setting never falls back to a drawn key";
  DataEncryptor::SetKeyText(k_operator_key);
  write("Old.xml", DataEncryptor::Encrypt("<Old/>"));
  // The text is good and the encryptor was just given its key by hand, yet the bad setting still
  // decides. The separate error type tells a missing key from a damaged document.
  EXPECT_THROW(XMLParser::ParseXML("Old.xml", Location::PersistantResource, true), XMLParser::NoKeyError);
}

TEST_F(CipherKeyTest, ADamagedKeyFileWithoutDocumentsIsKeptUnderANameNotYetTaken) {
  const std::string name(CipherKeySetting::k_key_file_name);
  for (const char* damaged : {"12345", "also damaged"}) {
    // Forces Apply to look at the damaged file and not at the key it took in the round before.
    CipherKeySetting::Forget();
    write(name, damaged);
    // The first damaged file moves to .corrupt; the second finds that name taken and gets -2, so
    // neither overwrites the other.
    ASSERT_TRUE(CipherKeySetting::Apply(data()));
    EXPECT_TRUE(DataEncryptor::IsValidKeyText(read(name)));
  }
  EXPECT_EQ(read(name + ".corrupt"), "12345");
  EXPECT_EQ(read(name + ".corrupt-2"), "also damaged");
}

TEST(CipherKeyDraw, DigitsAreUniformWithoutModuloBias) {
  // Taking every byte modulo 10 would favour 0-5 (26 chances in 256) over 6-9 (25): over 320 000
  // digits the low digits would lead by about 1 250 each, against a spread of about 110.
  std::array<long, 10> counts{};
  constexpr int k_keys = 10000;
  for (int n = 0; n < k_keys; ++n) {
    std::optional<std::string> key = CipherKeySetting::DrawKeyText();
    ASSERT_TRUE(key && DataEncryptor::IsValidKeyText(*key));
    // The digit serves as an index, which the validity check above makes sound.
    for (char c : *key) ++counts[static_cast<size_t>(c - '0')];
  }
  double low = 0, high = 0;
  // Six low digits and four high ones are averaged separately, so the two means can be compared
  // directly.
  for (size_t d = 0; d < 6; ++d) low += static_cast<double>(counts[d]) / 6.0;
  for (size_t d = 6; d < 10; ++d) high += static_cast<double>(counts[d]) / 4.0;
  // The limit is about five times the spread and less than half the lead that a bias would give,
  // so chance hardly ever fails it while a bias does.
  EXPECT_LT(std::abs(low - high), 550.0);
  // Each digit is expected 32,000 times. One count spreads by about 170, so 900 leaves more than
  // five times that.
  for (long count : counts) EXPECT_NEAR(static_cast<double>(count), k_keys * 32 / 10.0, 900.0);
}
