/*
 * Checks the text cipher through its static methods: Encrypt gives Base64 of whole 16-byte blocks,
 * Decrypt reverses it, and GetEncryptedString gives a variant that can serve as a file name. The
 * key is static state shared by the tests, so the fixture sets it before each one and a test that
 * changes it cannot disturb the next.
 */
#include "storage/data_encryptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const std::string k_key = "12345678901234567890123456789012";
const std::string k_other_key = "98765432109876543210987654321098";

struct DataEncryptorTest : ::testing::Test {
  void SetUp() override { DataEncryptor::SetKeyText(k_key); }
};

// Four characters carry three bytes, less one for each '=' at the end: 24 characters ending in
// "==" give 24 / 4 * 3 - 2 = 16. The size checks keep the look at the end from running off a short
// text.
size_t decoded_size(const std::string& base64) {
  size_t pad = base64.size() >= 2 && base64[base64.size() - 2] == '=' ? 2 : (!base64.empty() && base64.back() == '=');
  return base64.size() / 4 * 3 - pad;
}

} // namespace

TEST_F(DataEncryptorTest, CipherSizeIsTheNextWholeBlock) {
  struct Case {
    size_t plain;
    size_t cipher;
  };
  // Padding adds at least one byte, so a length that already fills its blocks gains a whole one:
  // 15 bytes stay within 16, while 16 become 32.
  for (Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{31, 32}, Case{32, 48}}) {
    std::string out = DataEncryptor::Encrypt(std::string(c.plain, 'x'));
    EXPECT_EQ(decoded_size(out), c.cipher) << c.plain << " bytes";
    EXPECT_EQ(out.find('\n'), std::string::npos);
  }
  EXPECT_EQ(DataEncryptor::Encrypt("").size(), 24u) << "the empty text is one block: 24 Base64 characters";
}

TEST_F(DataEncryptorTest, RoundTripsTextIncludingMultibyteUtf8) {
  for (std::string text : {std::string(""), std::string("<UserData><Child Name=\"Child 1\"/></UserData>"),
                           std::string("caf\xC3\xA9 \xF0\x9F\x8C\xB8"), std::string(1000, 'a')})
    EXPECT_EQ(DataEncryptor::Decrypt(DataEncryptor::Encrypt(text)), text);
}

TEST_F(DataEncryptorTest, EqualTextsGiveEqualCipherTextsAndBlocksRepeat) {
  EXPECT_EQ(DataEncryptor::Encrypt("same"), DataEncryptor::Encrypt("same"));
  EXPECT_NE(DataEncryptor::Encrypt("same"), DataEncryptor::Encrypt("Same"));
  // ECB: two equal 16-byte blocks encrypt to equal cipher blocks.
  std::string two = DataEncryptor::Encrypt(std::string(32, 'k'));
  std::string one = DataEncryptor::Encrypt(std::string(16, 'k'));
  // Twenty characters carry 15 bytes, all inside the first block. Going on to the 22nd would mix
  // in bits of the second block, which is text in one case and padding in the other.
  EXPECT_EQ(two.substr(0, 20), one.substr(0, 20));
}

TEST_F(DataEncryptorTest, EncryptedStringNeverHoldsASlash) {
  bool saw_hash = false;
  for (int i = 0; i < 200; ++i) {
    std::string s = DataEncryptor::GetEncryptedString("dir" + std::to_string(i));
    EXPECT_EQ(s.find('/'), std::string::npos);
    saw_hash = saw_hash || s.find('#') != std::string::npos;
    std::string plain = DataEncryptor::Encrypt("dir" + std::to_string(i));
    // Only '/' is replaced, and '#' is not a Base64 character, so different cipher texts stay
    // different after the change.
    std::replace(plain.begin(), plain.end(), '/', '#');
    EXPECT_EQ(s, plain);
  }
  EXPECT_TRUE(saw_hash) << "among 200 names some cipher text must have held a '/'";
}

TEST_F(DataEncryptorTest, NonBase64InputIsAFormatErrorAndComesBackUnchanged) {
  // Two texts have characters or a length that Base64 does not allow; the other two have four
  // characters but a misplaced or a third '='.
  for (std::string text : {std::string("<root/>"), std::string("abc"), std::string("ab=c"), std::string("a===")})
    EXPECT_EQ(DataEncryptor::Decrypt(text), text);
}

TEST_F(DataEncryptorTest, WrongKeyOrTruncatedCipherReachesTheCaller) {
  std::string cipher = DataEncryptor::Encrypt("<UserData>some children</UserData>");
  DataEncryptor::SetKeyText(k_other_key);
  // Keys and text are fixed, so the outcome is the same on each run. With other values a wrong key
  // can, by chance, leave bytes that read as valid padding.
  EXPECT_THROW(DataEncryptor::Decrypt(cipher), DataEncryptor::DecryptError);
  DataEncryptor::SetKeyText(k_key);
  // A file cut short: 44 of 64 Base64 characters are 33 bytes, not a whole number of blocks.
  std::string cut = DataEncryptor::Encrypt(std::string(40, 'z')).substr(0, 44);
  EXPECT_THROW(DataEncryptor::Decrypt(cut), DataEncryptor::DecryptError);
}

TEST(DataEncryptorKey, KeyTextMustBe32AsciiDigits) {
  EXPECT_TRUE(DataEncryptor::IsValidKeyText(k_key));
  // The last two texts have the right length of 32 bytes, so only the check of the characters can
  // refuse them.
  for (std::string bad : {std::string(""), std::string(31, '1'), std::string(33, '1'), std::string(31, '1') + "a",
                          std::string(31, '1') + "\xD9"})
    EXPECT_FALSE(DataEncryptor::IsValidKeyText(bad)) << bad;
  EXPECT_THROW(DataEncryptor::SetKeyText("1234"), std::invalid_argument);
}
