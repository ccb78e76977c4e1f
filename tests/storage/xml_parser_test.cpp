/*
 * Checks how documents are saved, read, moved and deleted in the data directory, and how templates
 * are read from the resources. A save writes the document as indented text, enciphers it on
 * request and renames a temporary file into place; a read goes the other way. Callers must tell
 * three results of a read apart: a document, null for a name that is absent or refused, and an
 * exception for a file that cannot be understood.
 */
#include "engine/testing/log_capture.h"
#include "storage/data_encryptor.h"
#include "tests/storage/storage_fixture.h"
#include "tests/support/nested_xml.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using wb::test::StorageTest;
using Location = XMLParser::FileLocation;

namespace {

// Elements nested three deep, with attributes, so that indentation and values both show in the
// saved text.
const std::string k_child_text = "<Child><Prefference><isMusicEnabled Value=\"0\" /></Prefference>"
                                 "<StickersData><Sticker StickerName=\"sun\" StickerParentName=\"sky\" />"
                                 "</StickersData></Child>";

struct XmlParserTest : StorageTest {
  XmlDocument child = parse(k_child_text);
};

} // namespace

TEST_F(XmlParserTest, EncryptedSaveReadsBackAsAnEqualDocumentAndFailsAsPlainXml) {
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Mia.xml", true));
  XmlDocument back = XMLParser::ParseXML("Mia.xml", Location::PersistantResource, true);
  ASSERT_TRUE(back);
  EXPECT_EQ(XMLParser::ToText(*back), XMLParser::ToText(*child));
  // Without deciphering, the parser meets the Base64 text itself, which is no XML.
  EXPECT_THROW(XMLParser::ParseXML("Mia.xml", Location::PersistantResource, false), XMLParser::XmlError);
}

TEST_F(XmlParserTest, StoredTextIsBase64OfTheIndentedDocumentWithoutDeclaration) {
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Mia.xml", true));
  std::string stored = read("Mia.xml");
  // A line break is not in the list either, so the stored text must be a single line.
  EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  std::string plain = DataEncryptor::Decrypt(stored);
  EXPECT_TRUE(plain.starts_with("<Child>\n  <Prefference>\n    <isMusicEnabled Value=\"0\" />")) << plain;
  EXPECT_EQ(plain.find("<?xml"), std::string::npos);
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Plain.xml", false));
  // The same bytes as the deciphered text: encryption is only a layer around the saved form.
  EXPECT_EQ(read("Plain.xml"), plain);
}

TEST_F(XmlParserTest, SavedFilesArePrivateAndEachSaveIsTraced) {
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Mia.xml", true));
  ASSERT_TRUE(XMLParser::SaveXMLToPath(*child, "Level.xml", "CommonLevels", true));
  struct stat info {};
  ASSERT_EQ(::stat((data() / "Mia.xml").c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions; 0600 lets only the owner read and
  // write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::string directory = DataEncryptor::GetEncryptedString("CommonLevels");
  // The trace gives the path relative to the data directory, with the folder under its enciphered
  // name.
  EXPECT_EQ(saves, (std::vector<std::string>{"Mia.xml", directory + "/Level.xml"}));
}

TEST_F(XmlParserTest, PlainXmlFileIsReadEvenWithEncryptionOn) {
  write("Old.xml", k_child_text);
  // The text is not Base64, so Decrypt hands it back unchanged and it is parsed as it stands.
  XmlDocument back = XMLParser::ParseXML("Old.xml", Location::PersistantResource, true);
  ASSERT_TRUE(back);
  EXPECT_STREQ(back->document_element().name(), "Child");
}

TEST_F(XmlParserTest, UnreadableStoredFilesThrowTheirKindOfError) {
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Mia.xml", true));
  std::string good = read("Mia.xml");
  // These two must be enciphered before the key changes below: they have to decipher properly and
  // fail only as XML.
  std::string no_xml = DataEncryptor::Encrypt("plain words");
  std::string deep = DataEncryptor::Encrypt(wb::test::nested_xml(100'000));
  // Another device's key. The padding check catches it nearly always; about once in 256 keys the
  // last byte happens to read as padding and the garbage then fails as XML instead.
  DataEncryptor::SetKeyText("11112222333344445555666677778888");
  // The foreign key is still set in DataEncryptor when the reads below begin. They must go back to
  // the key of the data directory, or this text would read as a good document.
  std::string foreign = DataEncryptor::Encrypt(k_child_text);
  enum class Kind { Decrypt, Xml, Either };
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
  };
  // 44 characters carry 33 bytes, so the cut file fails by its length. An empty file counts as cut
  // short and not as absent, so it throws instead of giving null. The comma and space in "hello,
  // world" are not Base64, so it goes to the XML parser as it is. The 6 MiB of 'A' are well-formed
  // Base64 in whole blocks; its size is what gets it refused.
  for (const Case& c :
       {Case{"another key", foreign, Kind::Either}, Case{"cut short", good.substr(0, 44), Kind::Decrypt},
        Case{"not Base64, not XML", "hello, world", Kind::Xml}, Case{"empty: cut short to nothing", "", Kind::Decrypt},
        Case{"decrypts to no XML", no_xml, Kind::Xml}, Case{"nested 100,000 deep", deep, Kind::Xml},
        Case{"larger than any document", std::string(6 * 1024 * 1024, 'A'), Kind::Xml}}) {
    write("Bad.xml", c.bytes);
    auto parse_bad = [] { return XMLParser::ParseXML("Bad.xml", Location::PersistantResource, true); };
    if (c.kind == Kind::Decrypt) {
      EXPECT_THROW(parse_bad(), DataEncryptor::DecryptError) << c.what;
    } else if (c.kind == Kind::Xml) {
      EXPECT_THROW(parse_bad(), XMLParser::XmlError) << c.what;
    }
    // EXPECT_THROW accepts one type, so the case with two possible errors needs its own try block.
    // An exception of another type escapes and fails the test.
    if (c.kind == Kind::Either) {
      try {
        parse_bad();
        ADD_FAILURE() << c.what << ": read as a document";
      } catch (const DataEncryptor::DecryptError&) {
      } catch (const XMLParser::XmlError&) {}
    }
  }
}

TEST_F(XmlParserTest, MissingFilesAndResources) {
  EXPECT_FALSE(XMLParser::ParseXML("Nobody.xml", Location::PersistantResource, true));
  EXPECT_FALSE(XMLParser::fileExists("Nobody.xml", Location::PersistantResource));
  // Resources are reported as existing whatever their name, so only the null from ParseXML shows
  // that one is absent.
  EXPECT_TRUE(XMLParser::fileExists("No/Such/Resource", Location::ApplicationResource));
  EXPECT_FALSE(XMLParser::ParseXML("No/Such/Resource", Location::ApplicationResource, false));
  // Numbers cast to a location, 0 here and 3 below, give null and false instead of an exception.
  EXPECT_FALSE(XMLParser::ParseXML("Nobody.xml", static_cast<Location>(0), false));
  EXPECT_FALSE(XMLParser::fileExists("Nobody.xml", static_cast<Location>(3)));
}

TEST_F(XmlParserTest, ResourceTemplateIsReadAsPlainTextWhateverEncryptionSays) {
  XmlDocument users = XMLParser::ParseXML("DataFiles/UserData", Location::ApplicationResource, true);
  ASSERT_TRUE(users);
  // A missing child is a null node in pugixml and tests as false: the template starts without
  // students.
  EXPECT_FALSE(users->document_element().child("StudentName"));
  XmlDocument child_template = XMLParser::ParseXML("DataFiles/DefaultChildUser", Location::ApplicationResource, true);
  ASSERT_TRUE(child_template);
  for (const char* section : {"Prefference", "StickersData", "StampsData", "GiftsData", "ReportData"})
    EXPECT_TRUE(child_template->document_element().child(section)) << section;
  // A missing switch fails as well: pugixml passes null nodes along the chain and ends with an
  // empty string, not "0".
  for (const char* value :
       {"isMusicEnabled", "isSoundEnabled", "isReportGenerate", "isMoreApps", "isEnableSkip", "isVerbalPraise"})
    EXPECT_STREQ(child_template->document_element().child("Prefference").child(value).attribute("Value").value(), "0")
        << value << ": every switch starts on";
}

TEST_F(XmlParserTest, DeleteRemovesOnlyStoredFilesThatExist) {
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Mia.xml", true));
  // Deleting a name that does not exist must pass quietly.
  XMLParser::deleteFile("Nobody.xml", Location::PersistantResource);
  // The resource location deletes nothing, even if a stored file has that name.
  XMLParser::deleteFile("Mia.xml", Location::ApplicationResource);
  EXPECT_TRUE(exists("Mia.xml"));
  XMLParser::deleteFile("Mia.xml", Location::PersistantResource);
  EXPECT_FALSE(exists("Mia.xml"));
}

TEST_F(XmlParserTest, SubDirectoryIsNamedByTheEncipheredDirectoryText) {
  // The folder does not exist yet either, and that gives false, not an error.
  EXPECT_FALSE(XMLParser::FileExistsInDirectory("Level.xml", "CommonLevels", true));
  ASSERT_TRUE(XMLParser::SaveXMLToPath(*child, "Level.xml", "CommonLevels", false));
  std::string directory = DataEncryptor::GetEncryptedString("CommonLevels");
  // The save had encryption off, yet the folder's name is enciphered: the flag concerns the
  // document's text alone.
  EXPECT_TRUE(exists(directory + "/Level.xml"));
  EXPECT_TRUE(XMLParser::FileExistsInDirectory("Level.xml", "CommonLevels", true));
  // Here the flag says whether the folder name still has to be enciphered; false takes it as
  // already done.
  EXPECT_TRUE(XMLParser::FileExistsInDirectory("Level.xml", directory, false));
  EXPECT_FALSE(XMLParser::FileExistsInDirectory("Other.xml", "CommonLevels", true));
  XmlDocument back = XMLParser::ParseXML("Level.xml", Location::PersistantResource, false, "CommonLevels");
  ASSERT_TRUE(back);
  EXPECT_EQ(XMLParser::ToText(*back), XMLParser::ToText(*child));
}

TEST_F(XmlParserTest, FailedSaveKeepsThePreviousFileAndIsLogged) {
  ASSERT_TRUE(XMLParser::SaveXML(*child, "Mia.xml", true));
  std::string before = read("Mia.xml");
  // A directory where the new file must go makes the final rename fail.
  std::filesystem::create_directory(data() / "Blocked.xml");
  wb::LogCapture log;
  EXPECT_FALSE(XMLParser::SaveXML(*child, "Blocked.xml", true));
  EXPECT_TRUE(log.contains("Blocked.xml", wb::LogLevel::Error));
  EXPECT_TRUE(std::filesystem::is_directory(data() / "Blocked.xml"));
  EXPECT_EQ(read("Mia.xml"), before);
  // The temporary file must be removed when the rename fails, or each failed save would leave one
  // behind.
  for (const auto& entry : std::filesystem::directory_iterator(data()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "no temporary file is left";
}

TEST_F(XmlParserTest, NamesThatCouldLeaveTheDataDirectoryAreRefused) {
  wb::LogCapture log;
  // A name must be a single file name. "sub/Mia.xml" would stay inside the data directory and is
  // refused all the same.
  for (const char* name : {"../Escape.xml", "sub/Mia.xml", "/tmp/Mia.xml", "..", ".", ""}) {
    EXPECT_FALSE(XMLParser::SaveXML(*child, name, true)) << name;
    EXPECT_FALSE(XMLParser::ParseXML(name, Location::PersistantResource, true)) << name;
    EXPECT_FALSE(XMLParser::fileExists(name, Location::PersistantResource)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(data().parent_path() / "Escape.xml"));
  // A refused save must not be traced either, since nothing was written.
  EXPECT_TRUE(saves.empty());
}

TEST_F(XmlParserTest, MoveAsideKeepsEveryUnreadableCopy) {
  write("Mia.xml", "first");
  EXPECT_EQ(XMLParser::MoveAside("Mia.xml"), "Mia.xml.corrupt");
  write("Mia.xml", "second");
  // The first copy has no number, so the second is -2. An existing copy is never overwritten,
  // which the two reads below confirm.
  EXPECT_EQ(XMLParser::MoveAside("Mia.xml"), "Mia.xml.corrupt-2");
  EXPECT_FALSE(exists("Mia.xml"));
  EXPECT_EQ(read("Mia.xml.corrupt"), "first");
  EXPECT_EQ(read("Mia.xml.corrupt-2"), "second");
  // With nothing to move, no name comes back.
  EXPECT_FALSE(XMLParser::MoveAside("Nobody.xml"));
}

TEST_F(XmlParserTest, LeftoverTemporariesOfDocumentsAreSwept) {
  write("Mia.xml.tmp-a1b2c3", "half");
  write("Mia.xml", "whole");
  // Has the same ending but does not belong to an .xml document, so the sweep must leave it alone.
  write("preferences.wb-store.tmp-zzzzzz", "not ours");
  XMLParser::RemoveLeftoverTemporaries();
  EXPECT_FALSE(exists("Mia.xml.tmp-a1b2c3"));
  EXPECT_TRUE(exists("Mia.xml"));
  EXPECT_TRUE(exists("preferences.wb-store.tmp-zzzzzz"));
}
