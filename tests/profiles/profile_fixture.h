/*
 * Gives each profile test its own engine, a clock it can set and a record of what the store
 * announces and saves. The store's events, its time source and the trace sink are static, so SetUp
 * hooks the fixture into them and TearDown has to unhook it again. Tests open a store with Start,
 * end it with Stop, and then compare the live store with what the helpers read back from the data
 * directory. Those helpers parse the file anew at each call, so they show what was saved and not
 * what the store holds in memory.
 */
#pragma once

#include "engine/core/trace.h"
#include "profiles/multi_user_controller.h"
#include "storage/cipher_key_setting.h"
#include "storage/xml_parser.h"
#include "tests/support/app_world.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace wb::test {

// The profile store on a fresh engine and scratch data directory, with a local clock the test sets
// (`now`), every event of the store and every document save recorded in order.
struct ProfileTest : ::testing::Test {
  AppWorld app;
  LocalDateTime now{2025, 3, 3, 14, 5, 9};
  std::vector<std::string> events;
  std::vector<std::string> saves;

  void SetUp() override {
    ::unsetenv(CipherKeySetting::k_environment_variable);
    // The key setting outlives a single test. Forgetting it, with the environment variable removed
    // first, makes this test settle its key afresh in its own directory.
    CipherKeySetting::Forget();
    // The clock is read through the fixture at each call, so assigning `now` takes effect at once,
    // even for a running store.
    MultiUserController::s_dateTimeSource = [this] { return now; };
    Trace::set_sink([this](std::string_view event, const std::vector<std::string>& args) {
      if (event == "doc.save" && !args.empty()) saves.push_back(args[0]);
    });
    // The order of the ids matters: TearDown unsubscribes by index, so a new subscription here
    // needs its match there.
    m_ids = {MultiUserController::onCurrentChildChange.subscribe([this] { events.push_back("onCurrentChildChange"); }),
             MultiUserController::onVisibleModeChange.subscribe([this] { events.push_back("onVisibleModeChange"); }),
             MultiUserController::onLoadChildData.subscribe([this] { events.push_back("onLoadChildData"); }),
             MultiUserController::onMoreAppData.subscribe([this] { events.push_back("onMoreAppData"); })};
    m_remove_id = MultiUserController::onRemoveCurrentChildData.subscribe(
        [this](std::string section) { events.push_back("onRemoveCurrentChildData:" + section); });
  }
  void TearDown() override {
    MultiUserController::onCurrentChildChange.unsubscribe(m_ids[0]);
    MultiUserController::onVisibleModeChange.unsubscribe(m_ids[1]);
    MultiUserController::onLoadChildData.unsubscribe(m_ids[2]);
    MultiUserController::onMoreAppData.unsubscribe(m_ids[3]);
    MultiUserController::onRemoveCurrentChildData.unsubscribe(m_remove_id);
    // The source and the sink hold a pointer to this fixture and must not outlive it.
    MultiUserController::s_dateTimeSource = nullptr;
    Trace::set_sink(nullptr);
  }

  // The store as the main scene creates it.
  MultiUserController& Start() {
    // The world owns the component. The reference is good until Stop destroys its object.
    return app.world().create_object("MultiUserController").add_component<MultiUserController>();
  }
  // The end of the app: the store's object is destroyed.
  void Stop(MultiUserController& store) {
    app.world().destroy(store.object());
    // The frame lets the world finish the destruction before a test looks at the files or starts
    // another store.
    app.frames(1);
  }
  MultiUserController& Restart(MultiUserController& store) {
    Stop(store);
    // Whatever the old store announced or saved while ending is dropped, so the records begin with
    // the new start.
    events.clear();
    saves.clear();
    return Start();
  }

  std::filesystem::path data() const { return XMLParser::DataDirectory(); }
  bool exists(const std::string& name) const { return std::filesystem::exists(data() / name); }
  std::string read(const std::string& name) const {
    std::ifstream in(data() / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(data() / name, std::ios::binary) << bytes;
  }
  static XmlDocument Stored(const std::string& name) {
    // The last argument says the file is encrypted, so this needs the key in use. A file that
    // cannot be decrypted or parsed throws.
    return XMLParser::ParseXML(name, XMLParser::FileLocation::PersistantResource, true);
  }
  static std::string TemplateText(const char* path) {
    return XMLParser::ToText(*XMLParser::ParseXML(path, XMLParser::FileLocation::ApplicationResource, false));
  }
  // The (Name, IsActive) pairs of the stored all-children document, in order.
  static std::vector<std::pair<std::string, std::string>> StoredEntries() {
    std::vector<std::pair<std::string, std::string>> entries;
    XmlDocument users = Stored("UserData.xml");
    if (!users) return entries;
    for (pugi::xml_node e : users.root().children("StudentName"))
      entries.emplace_back(e.attribute("Name").value(), e.attribute("IsActive").value());
    return entries;
  }
  static size_t EntryCount(const XmlDocument& child, const char* section) {
    // A missing section is a null node with no children, so it counts as 0, the same as an empty
    // one.
    auto children = child.root().child(section).children();
    return static_cast<size_t>(std::distance(children.begin(), children.end()));
  }
  // The fallback text tells a key that was never stored from one stored as empty text.
  std::string Preference(std::string_view key) { return app.engine->preferences().get_text(key, "(absent)"); }
  size_t SavesOf(const std::string& name) const {
    return static_cast<size_t>(std::count(saves.begin(), saves.end(), name));
  }

private:
  std::vector<SubscriptionId> m_ids;
  SubscriptionId m_remove_id = 0;
};

} // namespace wb::test
