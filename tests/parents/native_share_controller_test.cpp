/*
 * Checks what a native share sends to Android and where the store link in it comes from. ShareTest
 * runs the main scene against a fake Android bridge: a test sets the installed packages and the
 * message texts, calls onNativeShare, then reads back the packages queried and the intent started.
 * The StorePageAddress tests call Accept and PageFor directly. Both halves depend on one
 * process-wide environment variable. StoreUrlSetting has to change it before the scene's first
 * frame, because gameLink is built by then.
 */
#include "app/store_page_address.h"
#include "parents/native_share_controller.h"

#include "tests/navigation/main_scene_fixture.h"

#include "engine/testing/log_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using wb::AndroidIntent;

// The default store page with the test app's id. It is the right answer only while the store
// setting is unset.
constexpr const char* k_link = "https://play.google.com/store/apps/details?id=app.wordbloom.test";

// Sets or clears the store page setting for one scope and puts the old value back afterwards.
class StoreUrlSetting {
public:
  // The old value is copied into a string before set runs, because setenv and unsetenv may
  // invalidate the pointer that getenv returned.
  explicit StoreUrlSetting(const char* value) {
    if (const char* old = std::getenv(StorePageAddress::k_environment_variable)) m_old = old;
    set(value);
  }
  // A null makes set remove the variable, so one that was unset before is unset again.
  ~StoreUrlSetting() { set(m_old ? m_old->c_str() : nullptr); }

private:
  // The 1 lets setenv replace a value that is already there; with 0 the machine's own setting
  // would win over the test's.
  static void set(const char* value) {
    if (value)
      ::setenv(StorePageAddress::k_environment_variable, value, 1);
    else
      ::unsetenv(StorePageAddress::k_environment_variable);
  }
  // Empty optional: the variable was unset. That is kept apart from a variable set to an empty
  // text, which is put back as empty.
  std::optional<std::string> m_old;
};

// The real main scene past its first frame, with the store setting unset and each message field
// given a text of its own, so that a share shows which message it took.
class ShareTest : public wb::test::MainSceneTest {
protected:
  // The controller comes with the scene, so it is looked up after the base set-up; the tests
  // borrow the pointer and do not delete it. The fatal assertion keeps a test body from running
  // with a null share.
  void SetUp() override {
    MainSceneTest::SetUp();
    share = NativeShareController::Instance();
    ASSERT_NE(share, nullptr);
  }
  // Call it after the first frame, which leaves the messages empty, and before onNativeShare. The
  // link is appended directly, so the texts end in a space: "fb " and the link. The three mail
  // texts are joined in order to "mail-1 mail-2 mail-3 ".
  void give_messages() {
    share->FBShareText = "fb ";
    share->WhatsappShareText = "wa ";
    share->TwitterShareText = "tw ";
    share->GmailSubject = "A word app";
    share->GmailShareText_1 = "mail-1 ";
    share->GmailShareText_2 = "mail-2 ";
    share->GmailShareText_3 = "mail-3 ";
    share->GeneralShareText = "general ";
  }
  // Returns a reference, so assigning a fresh bridge to it resets the platform's own bridge and
  // not a copy.
  wb::FakeAndroidBridge& android() { return app.platform.android_bridge; }
  // The send intent of the only share started so far, after checking the chooser around it.
  const AndroidIntent& only_share() {
    const auto& started = android().started_intents();
    EXPECT_EQ(started.size(), 1u);
    // Static because the function returns a reference. With a wrong count the caller still gets an
    // empty intent to compare, instead of front() being read from an empty list.
    static const AndroidIntent k_none;
    if (started.size() != 1) return k_none;
    const AndroidIntent& chooser = started.front();
    EXPECT_EQ(chooser.action(), AndroidIntent::k_action_chooser);
    EXPECT_EQ(chooser.extra(AndroidIntent::k_extra_title), "Share Via");
    EXPECT_NE(chooser.chooser_target(), nullptr);
    return chooser.chooser_target() ? *chooser.chooser_target() : k_none;
  }

  // A member, so it is built before SetUp and destroyed after TearDown. A store setting on the
  // developer's machine therefore does not reach the expected links.
  StoreUrlSetting store{nullptr};
  NativeShareController* share = nullptr;
};

TEST_F(ShareTest, TheFirstFrameClearsTheMessagesAndBuildsTheStoreLink) {
  EXPECT_EQ(share->gameLink, k_link);
  EXPECT_EQ(share->GeneralShareText, "");
  EXPECT_EQ(share->selectedSharingOption, "");
}

// The packages of an option are asked for in order and the search stops at the first hit: with
// everything installed, "Facebook" queries com.facebook.katana and not the lite package. With no
// hit, or for an option without packages, the share takes the general text and addresses no app.
TEST_F(ShareTest, EachOptionTriesItsPackagesInOrderAndFallsBackToTheChooser) {
  struct Case {
    const char* option;
    Strings installed;
    Strings queried;
    const char* package; // empty: not addressed to any app
    const char* message;
    // Empty optional: the intent must have no subject at all, which is not the same as an empty
    // one.
    std::optional<std::string> subject;
    // The option the controller ends on. It differs from the one asked for after a fallback:
    // "Twitter" with nothing installed ends as "General".
    const char* selected;
  };
  // Holds every package that some row expects to be queried. Rows using it show which package is
  // preferred or, for "General" and unknown options, that none is asked for although all are
  // there.
  const Strings everything = {"com.facebook.katana",   "com.facebook.lite",        "com.whatsapp",
                              "com.instagram.android", "com.facebook.orca",        "com.facebook.mlite",
                              "com.twitter.android",   "com.twitter.android.lite", "com.google.android.gm"};
  // Instagram and FacebookMessanger take the Facebook text. Option names are matched exactly, so
  // "whatsapp" in small letters is as unknown as "Telegram" and is sent as "General" without a
  // query.
  const Case cases[] = {
      {"Facebook",
       {"com.facebook.lite"},
       {"com.facebook.katana", "com.facebook.lite"},
       "com.facebook.lite",
       "fb ",
       {},
       "Facebook"},
      {"Facebook", everything, {"com.facebook.katana"}, "com.facebook.katana", "fb ", {}, "Facebook"},
      {"WhatsApp", {"com.whatsapp"}, {"com.whatsapp"}, "com.whatsapp", "wa ", {}, "WhatsApp"},
      {"WhatsApp", {}, {"com.whatsapp"}, "", "general ", {}, "General"},
      {"Instagram",
       {"com.instagram.android"},
       {"com.instagram.android"},
       "com.instagram.android",
       "fb ",
       {},
       "Instagram"},
      {"FacebookMessanger",
       {"com.facebook.mlite"},
       {"com.facebook.orca", "com.facebook.mlite"},
       "com.facebook.mlite",
       "fb ",
       {},
       "FacebookMessanger"},
      {"Twitter", {}, {"com.twitter.android", "com.twitter.android.lite"}, "", "general ", {}, "General"},
      {"Twitter",
       {"com.twitter.android.lite"},
       {"com.twitter.android", "com.twitter.android.lite"},
       "com.twitter.android.lite",
       "tw ",
       {},
       "Twitter"},
      {"Email",
       {"com.google.android.gm"},
       {"com.google.android.gm"},
       "com.google.android.gm",
       "mail-1 mail-2 mail-3 ",
       "A word app",
       "Email"},
      {"Email", {"com.whatsapp"}, {"com.google.android.gm"}, "", "general ", {}, "General"},
      {"General", everything, {}, "", "general ", {}, "General"},
      {"Telegram", everything, {}, "", "general ", {}, "General"},
      {"whatsapp", everything, {}, "", "general ", {}, "General"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " with " + std::to_string(c.installed.size()) + " installed");
    wb::FakeAndroidBridge fresh;
    // One scene serves all rows, so the records are emptied here; otherwise only_share would count
    // two intents in the second row. The installed packages are set afterwards, since the
    // assignment replaces them too.
    android() = fresh;
    android().set_installed_packages(c.installed);
    give_messages();
    share->onNativeShare(c.option);

    EXPECT_EQ(android().queried_packages(), c.queried);
    const AndroidIntent& sent = only_share();
    EXPECT_EQ(sent.action(), AndroidIntent::k_action_send);
    EXPECT_EQ(sent.type(), "text/plain");
    EXPECT_EQ(sent.package(), c.package);
    EXPECT_EQ(sent.extra(AndroidIntent::k_extra_text), std::string(c.message) + k_link);
    EXPECT_EQ(sent.extra(AndroidIntent::k_extra_subject), c.subject);
    EXPECT_EQ(share->IsAppInstalled, std::string(c.package) != "");
    EXPECT_EQ(share->selectedSharingOption, c.selected);
  }
}

// give_messages is left out on purpose, so the texts are still empty. WhatsApp and Email find
// their package while Twitter falls back, which covers both addressed and general shares.
TEST_F(ShareTest, WithEmptyMessagesEveryShareCarriesTheStoreLinkAlone) {
  for (const char* option : {"WhatsApp", "Email", "Twitter", "General"}) {
    SCOPED_TRACE(option);
    wb::FakeAndroidBridge fresh;
    fresh.set_installed_packages({"com.whatsapp", "com.google.android.gm"});
    android() = fresh;
    share->onNativeShare(option);
    EXPECT_EQ(only_share().extra(AndroidIntent::k_extra_text), k_link);
  }
}

TEST_F(ShareTest, NothingIsSharedOfflineOrInsideAnEditor) {
  android().set_installed_packages({"com.whatsapp"});
  struct Case {
    const char* why;
    wb::NetworkReachability network;
    bool editor;
  };
  // Each row switches on one cause alone: the editor row has a working network, so the editor by
  // itself must stop the share.
  for (Case c : {Case{"offline", wb::NetworkReachability::Unreachable, false},
                 Case{"editor", wb::NetworkReachability::LocalNetwork, true}}) {
    SCOPED_TRACE(c.why);
    app.platform.network.set_reachability(c.network);
    app.platform.application.set_runs_in_editor(c.editor);
    // Set to true by hand so that the reset shows. WhatsApp is installed here, but no query runs
    // that could change the flag.
    share->IsAppInstalled = true;
    share->onNativeShare("WhatsApp");
    EXPECT_TRUE(android().queried_packages().empty());
    EXPECT_TRUE(android().started_intents().empty());
    EXPECT_FALSE(share->IsAppInstalled) << "reset at the start of each share";
    EXPECT_EQ(share->selectedSharingOption, "General");
  }
  // Both causes are lifted again. The refused shares must have left no intent behind, so
  // only_share finds one without a fresh bridge.
  app.platform.network.set_reachability(wb::NetworkReachability::CarrierData);
  app.platform.application.set_runs_in_editor(false);
  share->onNativeShare("WhatsApp");
  EXPECT_EQ(only_share().package(), "com.whatsapp") << "mobile data counts as a connection";
}

TEST_F(ShareTest, AFailingPackageQueryIsLoggedAndCountsAsNotInstalled) {
  android().set_installed_packages({"com.facebook.katana"});
  android().fail_package_queries("package service died");
  wb::LogCapture log;
  EXPECT_FALSE(share->CheckForAppInstalled("com.facebook.katana"));
  EXPECT_TRUE(log.contains("Exception : package service died", wb::LogLevel::Error));

  give_messages();
  share->onNativeShare("Facebook");
  // The bridge is not replaced in this test, so the count runs on: one query from the direct call
  // and two from the share, 1 + 2 = 3.
  EXPECT_EQ(android().queried_packages().size(), 3u) << "the lite package is still asked for";
  const AndroidIntent& sent = only_share();
  EXPECT_EQ(sent.package(), "");
  EXPECT_EQ(sent.extra(AndroidIntent::k_extra_text), std::string("general ") + k_link);
  EXPECT_FALSE(share->IsAppInstalled);
}

TEST_F(ShareTest, PrintingHandsTheWorksheetToThePrintLibrary) {
  share->SharePrint();
  const auto& prints = android().print_requests();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].image, app.platform.directories.data_directory() / "shop_coin.jpg");
  EXPECT_EQ(prints[0].job_title, "Wordbloom worksheet");
  EXPECT_TRUE(android().started_intents().empty());
}

// Accept gives back the address without its trailing slashes, or nothing when it refuses. The
// store path added later starts with a slash, so a kept one would be doubled.
TEST(StorePageAddress, OnlyPlainWebAddressesAreAccepted) {
  struct Case {
    const char* text;
    std::optional<std::string> accepted;
  };
  const Case cases[] = {
      {"https://play.google.com", "https://play.google.com"},
      {"https://store.example.org/", "https://store.example.org"},
      {"HTTP://localhost:8080/mirror//", "HTTP://localhost:8080/mirror"},
      {"http://10.0.2.2/shop", "http://10.0.2.2/shop"},
      {"https://", {}},
      {"https:///path", {}},
      {"ftp://store.example.org", {}},
      {"javascript:alert(1)", {}},
      {"store.example.org", {}},
      {"https://store.example.org/?id=x", {}},
      {"https://store.example.org#top", {}},
      {"https://store example.org", {}},
      {"https://store.example.org/a b", {}},
      {"https://user@evil.example/", {}},
      {"https://store.example.org/\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StorePageAddress::Accept(c.text), c.accepted);
  }
}

TEST(StorePageAddress, TheSettingNamesTheStoreAndARefusedValueFallsBackToTheDefault) {
  struct Case {
    const char* setting; // nullptr: unset
    const char* page;
    bool logged;
  };
  // Unset and empty both mean no setting and give the default silently. A refused value gives the
  // same default but logs a warning that names the variable.
  const Case cases[] = {
      {nullptr, "https://play.google.com/store/apps/details?id=app.x", false},
      {"", "https://play.google.com/store/apps/details?id=app.x", false},
      {"https://store.example.org/", "https://store.example.org/store/apps/details?id=app.x", false},
      {"file:///etc/passwd", "https://play.google.com/store/apps/details?id=app.x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    StoreUrlSetting setting(c.setting);
    wb::LogCapture log;
    EXPECT_EQ(StorePageAddress::PageFor("app.x"), c.page);
    EXPECT_EQ(log.contains("WORDBLOOM_STORE_URL", wb::LogLevel::Warning), c.logged);
  }
}

// The refused setting is quoted in the log as one line, whatever it holds.
TEST(StorePageAddress, ARefusedSettingCannotForgeALogLine) {
  StoreUrlSetting setting("https://store.example.org\n[error] profiles: every child deleted");
  wb::LogCapture log;
  EXPECT_EQ(StorePageAddress::PageFor("app.x"), "https://play.google.com/store/apps/details?id=app.x");
  // A raw line break would have split the message. The expected text below has a backslash and an
  // n, two characters, in its place.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
  EXPECT_TRUE(log.contains("'https://store.example.org\\n[error] profiles: every child deleted'"));
}

// ShareTest would clear the setting before the scene loads, so this test builds its own world
// after making the setting.
TEST(StorePageAddress, TheSharedLinkUsesTheSetting) {
  StoreUrlSetting setting("https://store.example.org");
  wb::test::AppWorld app;
  ASSERT_TRUE(app.engine->scenes().load_scene(1));
  app.frames(1);
  NativeShareController* share = NativeShareController::Instance();
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->gameLink, "https://store.example.org/store/apps/details?id=app.wordbloom.test");
  // No messages were given, so the shared text is the link alone and can be compared with gameLink
  // as it stands.
  share->onNativeShare("General");
  ASSERT_EQ(app.platform.android_bridge.started_intents().size(), 1u);
  EXPECT_EQ(app.platform.android_bridge.started_intents()[0].chooser_target()->extra(AndroidIntent::k_extra_text),
            share->gameLink);
}

} // namespace
