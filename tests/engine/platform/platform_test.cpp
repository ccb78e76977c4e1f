/*
 * Checks the services that Platform gives out: the real defaults after a reset, a scoped set of
 * fakes in their place, and the defaults again once the fakes are gone. The fixture points
 * XDG_DATA_HOME at a scratch directory before it resets Platform, and resets once more before it
 * puts the variable back, so services made during a test see the scratch path. Further tests check
 * that a bridge already in hand follows a later clipboard change and that the application
 * remembers what it was told.
 */
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/desktop_application.h"
#include "engine/platform/desktop_directories.h"
#include "engine/platform/desktop_link_opener.h"
#include "engine/platform/desktop_network.h"
#include "engine/platform/memory_clipboard.h"
#include "engine/platform/null_video_player.h"
#include "engine/platform/platform.h"
#include "engine/testing/fake_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace wb {
namespace {

// The real defaults would make the data directory under the real home; point it elsewhere.
class PlatformTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The value is copied into a string before setenv runs, because the pointer from getenv may
    // not survive a change to the environment. An unset variable leaves the optional empty, which
    // differs from one set to an empty string.
    if (const char* old = std::getenv("XDG_DATA_HOME")) m_old_xdg = old;
    ::setenv("XDG_DATA_HOME", (m_temporary.root() / "xdg").c_str(), 1);
    Platform::reset();
  }
  void TearDown() override {
    Platform::reset();
    // A variable that was unset is removed again rather than set to an empty string.
    m_old_xdg ? ::setenv("XDG_DATA_HOME", m_old_xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  }
  FakeDirectories m_temporary;
  std::optional<std::string> m_old_xdg;
};

// Casting a pointer makes a mismatch give null, where casting the reference would throw
// std::bad_cast.
template <class Real, class Interface> bool is(Interface& service) { return dynamic_cast<Real*>(&service) != nullptr; }

void expect_real_defaults() {
  EXPECT_TRUE(is<DesktopApplication>(Platform::application()));
  EXPECT_TRUE(is<DesktopNetwork>(Platform::network()));
  EXPECT_TRUE(is<DesktopLinkOpener>(Platform::link_opener()));
  EXPECT_TRUE(is<DesktopDirectories>(Platform::directories()));
  EXPECT_TRUE(is<NullVideoPlayer>(Platform::video_player()));
  EXPECT_TRUE(is<MemoryClipboard>(Platform::clipboard()));
  EXPECT_TRUE(is<DesktopAndroidBridge>(Platform::android_bridge()));
}

TEST_F(PlatformTest, StartsWithTheRealServicesAndComesBackToThemAfterFakes) {
  expect_real_defaults();
  EXPECT_EQ(Platform::directories().data_directory(), m_temporary.root() / "xdg" / "wordbloom");
  EXPECT_FALSE(Platform::application().runs_in_editor());
  {
    // The fakes are in force for this block; their destruction at its end brings the real services
    // back.
    FakePlatform fakes;
    EXPECT_EQ(&Platform::application(), &fakes.application);
    EXPECT_EQ(&Platform::android_bridge(), &fakes.android_bridge);
    Platform::link_opener().open_link("https://example.org/");
    EXPECT_EQ(fakes.link_opener.opened(), std::vector<std::string>{"https://example.org/"});
    EXPECT_TRUE(std::filesystem::is_directory(Platform::directories().data_directory()));
  }
  expect_real_defaults();
}

TEST_F(PlatformTest, DefaultAndroidBridgeSharesToWhicheverClipboardIsInstalled) {
  // The bridge is fetched before the clipboard is replaced, so a bridge holding on to the earlier
  // clipboard would fail here.
  AndroidBridge& bridge = Platform::android_bridge();
  auto replacement = std::make_unique<MemoryClipboard>();
  // The reference is taken before the move; Platform then owns the object, which stays at the same
  // address.
  MemoryClipboard& clipboard = *replacement;
  Platform::set_clipboard(std::move(replacement));

  AndroidIntent send;
  send.set_action(std::string(AndroidIntent::k_action_send));
  send.put_extra(std::string(AndroidIntent::k_extra_text), "shared text");
  bridge.current_activity().start_activity(AndroidIntent::create_chooser(send, "Share Via"));
  EXPECT_EQ(clipboard.text(), "shared text");
}

TEST_F(PlatformTest, ApplicationKeepsTheHostsWishes) {
  Application& application = Platform::application();
  EXPECT_FALSE(application.quit_requested());
  application.set_target_frame_rate(60);
  application.set_display_sleep(DisplaySleep::KeepAwake);
  application.quit();
  EXPECT_TRUE(application.quit_requested());
  EXPECT_EQ(application.target_frame_rate(), 60);
  EXPECT_EQ(application.display_sleep(), DisplaySleep::KeepAwake);
  EXPECT_FALSE(application.package_identifier().empty());
}

} // namespace
} // namespace wb
