/*
 * Checks that StoredPreferences reads and writes the engine's preference store under fixed text
 * names. Values are set through one side and read from the other, and at last from the saved file
 * through a second store.
 */
#include "storage/stored_preferences.h"
#include "tests/support/app_world.h"

#include <gtest/gtest.h>

using wb::test::AppWorld;

namespace {
struct StoredPreferencesTest : ::testing::Test {
  AppWorld app;
  // The engine's own store, so a test sees a change at once, before it is saved.
  wb::PreferenceStore& store() { return app.engine->preferences(); }
};
} // namespace

TEST_F(StoredPreferencesTest, FirstStartReadsTheDefaultsUnderTheStoresOwnKeys) {
  struct Case {
    StoredPreferences::IntKey key;
    const char* name;
    std::int32_t expected;
  };
  for (const Case& c : {Case{StoredPreferences::IsFirstTimeUserAdd, "IsFirstTimeUserAdd", 0},
                        Case{StoredPreferences::DoesAddBtnClickedOnce, "DoesAddBtnClickedOnce", 0},
                        Case{StoredPreferences::LaunchCount, "LaunchCount", 0},
                        Case{StoredPreferences::BadgeForWhyItsFree, "BadgeForWhyItsFree", 0},
                        Case{StoredPreferences::BadgeForMoreAppChild, "BadgeForMoreAppChild", 1},
                        Case{StoredPreferences::BadgeForMoreAppParent, "BadgeForMoreAppParent", 1}}) {
    EXPECT_EQ(StoredPreferences::Get(c.key), c.expected) << c.name;
    // 7 is neither a default (0 or 1) nor the fallback -1 below, so finding it proves that the
    // value went in under this very name.
    StoredPreferences::Set(c.key, 7);
    EXPECT_EQ(store().get_int(c.name, -1), 7) << c.name;
    EXPECT_EQ(StoredPreferences::Get(c.key), 7) << c.name;
  }
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::CurrentActiveChild), "Child 1");
  // With nothing stored, the fallback given by the caller comes back.
  EXPECT_EQ(StoredPreferences::Get(StoredPreferences::LastOpenedDate, "3/3/2025 2:05:09 PM"), "3/3/2025 2:05:09 PM");
}

TEST_F(StoredPreferencesTest, WriteOnlyKeysAndExplicitSave) {
  StoredPreferences::Set(StoredPreferences::isMusicEnabled, 1);
  StoredPreferences::Set(StoredPreferences::isSoundEnabled, 0);
  StoredPreferences::Set(StoredPreferences::LastDisplayGamePlayBG, 0);
  StoredPreferences::Set(StoredPreferences::SelectChildName, "Mia");
  // Set changes the store in memory only; the file is written by Save.
  EXPECT_TRUE(store().has_unsaved_changes());
  StoredPreferences::Save();
  EXPECT_FALSE(store().has_unsaved_changes());
  // A second store on the same directory has to load the file. The fallbacks -1 and "?" would give
  // away a value that was not written, even where the value is 0.
  wb::PreferenceStore reread(store().file_path().parent_path());
  EXPECT_EQ(reread.get_int("isMusicEnabled", -1), 1);
  EXPECT_EQ(reread.get_int("isSoundEnabled", -1), 0);
  EXPECT_EQ(reread.get_int("LastDisplayGamePlayBG", -1), 0);
  EXPECT_EQ(reread.get_text("SelectChildName", "?"), "Mia");
}
