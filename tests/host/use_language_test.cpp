#include "host/app_start.h"

#include "engine/core/translation.h"
#include "engine/testing/fake_directories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wb::host {
namespace {

// A resource folder with a good French catalogue and a broken German one.
class UseLanguageTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(scratch.root() / "Locale");
    std::ofstream(scratch.root() / "Locale" / "fr.po")
        << "msgid \"\"\nmsgstr \"Language: fr\\n\"\n\nmsgid \"Settings\"\nmsgstr \"Réglages\"\n";
    std::ofstream(scratch.root() / "Locale" / "de.po") << "msgid \"Settings\"\nmsgstr \"Einstellungen\n";
  }
  void TearDown() override { Translation::set_catalogue(nullptr); }
  FakeDirectories scratch;
};

TEST_F(UseLanguageTest, TakesTheFirstPreferredLanguageWithACatalogue) {
  EXPECT_EQ(use_language(scratch.root(), {"fr_FR"}), "fr");
  EXPECT_EQ(tr("Settings"), "Réglages");
  EXPECT_EQ(use_language(scratch.root(), {"en_GB", "fr_FR"}), "");
  EXPECT_EQ(tr("Settings"), "Settings");
  EXPECT_EQ(use_language(scratch.root(), {}), "");
}

// A catalogue that cannot be read costs its language, not the app: the next one is taken.
TEST_F(UseLanguageTest, PassesOverACatalogueThatCannotBeRead) {
  EXPECT_EQ(use_language(scratch.root(), {"de_DE", "fr_FR"}), "fr");
  EXPECT_EQ(tr("Settings"), "Réglages");
  EXPECT_EQ(use_language(scratch.root(), {"de_DE"}), "");
  EXPECT_EQ(tr("Settings"), "Settings");
  // No catalogue folder at all: English.
  EXPECT_EQ(use_language(scratch.root() / "nowhere", {"fr_FR"}), "");
}

} // namespace
} // namespace wb::host
