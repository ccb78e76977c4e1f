/*
 * Checks the intents the app builds for sharing and two bridges that receive them: a fake that
 * records what it is given, and the desktop one that acts on it. The fake is reached through the
 * Platform accessor while a FakePlatform is alive, and its records are then read from that object.
 * The desktop bridge is built directly from a package list and a clipboard getter; a share ends up
 * on the clipboard and in the log, and a print request at the platform's printer. Printing
 * therefore needs a FakePlatform there as well, while sharing does not.
 */
#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/memory_clipboard.h"
#include "engine/platform/platform.h"
#include "engine/platform/print_library.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/fake_platform.h"
#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace wb {
namespace {

// The share the app builds: a plain-text send, optionally addressed, wrapped in a chooser.
AndroidIntent text_share(const std::string& text, const std::string& package = "") {
  AndroidIntent send;
  send.set_action(std::string(AndroidIntent::k_action_send));
  send.set_type("text/plain");
  send.put_extra(std::string(AndroidIntent::k_extra_subject), "Subject");
  send.put_extra(std::string(AndroidIntent::k_extra_text), text);
  // Without a package the intent stays unaddressed, and the choice of receiver is left to the
  // chooser.
  if (!package.empty()) send.set_package(package);
  return AndroidIntent::create_chooser(std::move(send), "Share Via");
}

TEST(AndroidIntent, ChooserWrapsTheTargetAndLaterExtrasReplaceEarlierOnes) {
  AndroidIntent send;
  send.put_extra("key", "first");
  send.put_extra("key", "second");
  EXPECT_EQ(send.extra("key"), "second");
  EXPECT_EQ(send.extra("absent"), std::nullopt);

  auto chooser = AndroidIntent::create_chooser(send, "Share Via");
  // Changing the original after wrapping shows that the chooser holds its own copy: its target
  // must still say "second".
  send.put_extra("key", "changed after wrapping");
  EXPECT_EQ(chooser.action(), AndroidIntent::k_action_chooser);
  EXPECT_EQ(chooser.extra(AndroidIntent::k_extra_title), "Share Via");
  ASSERT_NE(chooser.chooser_target(), nullptr);
  EXPECT_EQ(chooser.chooser_target()->extra("key"), "second");
  // Only the wrapper has a target; wrapping leaves the original intent a plain one.
  EXPECT_EQ(send.chooser_target(), nullptr);
}

TEST(FakeAndroidBridge, RecordsEveryStartedIntentWithItsExtras) {
  // Must exist before the accessor on the next line is used, since the intents are later read from
  // this object's bridge.
  FakePlatform platform;
  auto activity = Platform::android_bridge().current_activity();
  activity.start_activity(text_share("Hello https://example.org/details?id=x", "com.example.mail"));

  ASSERT_EQ(platform.android_bridge.started_intents().size(), 1u);
  const auto& chooser = platform.android_bridge.started_intents()[0];
  EXPECT_EQ(chooser.extra(AndroidIntent::k_extra_title), "Share Via");
  // The recorded intent is the chooser, so the action, type, package and extras of the send have
  // to be looked up one level down.
  const AndroidIntent* send = chooser.chooser_target();
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->action(), AndroidIntent::k_action_send);
  EXPECT_EQ(send->type(), "text/plain");
  EXPECT_EQ(send->package(), "com.example.mail");
  // Comparing the whole map also catches an extra that should not be there, which separate lookups
  // would miss.
  EXPECT_EQ(send->extras(), (std::map<std::string, std::string, std::less<>>{
                                {std::string(AndroidIntent::k_extra_subject), "Subject"},
                                {std::string(AndroidIntent::k_extra_text), "Hello https://example.org/details?id=x"}}));
}

TEST(FakeAndroidBridge, AnswersPackageQueriesOrThrowsWhenToldTo) {
  FakePlatform platform;
  platform.android_bridge.set_installed_packages({"com.example.chat"});
  auto manager = Platform::android_bridge().current_activity().get_package_manager();
  auto launch = manager.get_launch_intent_for_package("com.example.chat");
  ASSERT_TRUE(launch.has_value());
  EXPECT_EQ(launch->package(), "com.example.chat");
  EXPECT_FALSE(manager.get_launch_intent_for_package("com.example.other").has_value());

  // The same package was found a moment ago, so the exception can come only from the failure
  // switched on here, not from a missing app.
  platform.android_bridge.fail_package_queries("package service died");
  EXPECT_THROW(manager.get_launch_intent_for_package("com.example.chat"), AndroidException);
  // The list holds one entry per query, in order and with repeats: the query that threw is
  // recorded too, as is the one that found nothing.
  EXPECT_EQ(platform.android_bridge.queried_packages(),
            (std::vector<std::string>{"com.example.chat", "com.example.other", "com.example.chat"}));

  PrintLibrary::do_print(Platform::android_bridge().current_activity(), "/data/sheet.jpg", "Worksheet");
  ASSERT_EQ(platform.android_bridge.print_requests().size(), 1u);
  EXPECT_EQ(platform.android_bridge.print_requests()[0].image, "/data/sheet.jpg");
  EXPECT_EQ(platform.android_bridge.print_requests()[0].job_title, "Worksheet");
}

class DesktopAndroidBridgeTest : public ::testing::Test {
protected:
  // The bridge gets a function that returns the fixture's clipboard by reference, so what it
  // writes can be read from m_clipboard. The function captures this fixture, and the bridge must
  // not outlive it.
  DesktopAndroidBridge make_bridge(std::string_view installed_setting) {
    return DesktopAndroidBridge({DesktopAndroidBridge::parse_package_list(installed_setting)},
                                [this]() -> Clipboard& { return m_clipboard; });
  }
  MemoryClipboard m_clipboard;
  LogCapture m_log;
};

TEST_F(DesktopAndroidBridgeTest, ReportsTheInstalledPackagesOfTheSetting) {
  // Commas, spaces and newlines all separate names, and a run of them counts as one: the trailing
  // newline and two commas add no empty entries.
  EXPECT_EQ(DesktopAndroidBridge::parse_package_list(" com.a.b,com.c.d  com.e\n,,"),
            (std::vector<std::string>{"com.a.b", "com.c.d", "com.e"}));
  auto bridge = make_bridge("com.example.chat, com.example.mail");
  auto manager = bridge.current_activity().get_package_manager();
  // "com.example" is a prefix of two installed names and must still be reported as absent, so
  // names are compared whole. The empty name is not installed either.
  for (auto [package, installed] :
       {std::pair{"com.example.chat", true}, {"com.example.mail", true}, {"com.example", false}, {"", false}}) {
    auto launch = manager.get_launch_intent_for_package(package);
    EXPECT_EQ(launch.has_value(), installed) << package;
    if (launch) {
      EXPECT_EQ(launch->package(), package);
    }
  }
}

TEST_F(DesktopAndroidBridgeTest, ShareCopiesTheTextToTheClipboardAndLogsTheIntent) {
  auto bridge = make_bridge("");
  bridge.current_activity().start_activity(text_share("Try this: https://example.org/details?id=app"));
  EXPECT_EQ(m_clipboard.text(), "Try this: https://example.org/details?id=app");
  // The log shows the outer chooser's action, although the text comes from the send inside it.
  EXPECT_TRUE(m_log.contains("start activity action=android.intent.action.CHOOSER"));
  EXPECT_TRUE(m_log.contains("Try this: https://example.org/details?id=app"));

  AndroidIntent other;
  other.set_action("android.intent.action.VIEW");
  other.put_extra(std::string(AndroidIntent::k_extra_text), "not a share");
  bridge.current_activity().start_activity(other);
  // The count is still 1 from the share above: the VIEW intent carries the same text extra, so its
  // action is what keeps it off the clipboard.
  EXPECT_EQ(m_clipboard.write_count(), 1) << "only a send puts text on the clipboard";
}

TEST_F(DesktopAndroidBridgeTest, PrintHandsAnExistingImageToThePlatformsPrinter) {
  FakePlatform platform;
  auto bridge = make_bridge("");
  // The file is never created, so the request must stop at a warning before any job reaches the
  // printer.
  PrintLibrary::do_print(bridge.current_activity(), platform.directories.data_directory() / "missing.jpg", "Worksheet");
  EXPECT_TRUE(m_log.contains("no image file at", LogLevel::Warning));
  EXPECT_TRUE(platform.printer.jobs().empty());

  auto image = platform.directories.data_directory() / "sheet.jpg";
  std::ofstream(image) << "jpeg";
  // The warning about the missing image is still in the capture and would make the next check
  // fail.
  m_log.clear();
  PrintLibrary::do_print(bridge.current_activity(), image, "Worksheet");
  EXPECT_FALSE(m_log.contains("", LogLevel::Warning));
  ASSERT_EQ(platform.printer.jobs().size(), 1u);
  EXPECT_EQ(platform.printer.jobs()[0].file, image);
  EXPECT_EQ(platform.printer.jobs()[0].title, "Worksheet");

  // The file exists this time, so the warning has to come from the printer's outcome and not from
  // the image check.
  platform.printer.set_outcome(Printer::Outcome::NoPrinter);
  PrintLibrary::do_print(bridge.current_activity(), image, "Worksheet");
  EXPECT_TRUE(m_log.contains("no printer is set up", LogLevel::Warning));
}

} // namespace
} // namespace wb
