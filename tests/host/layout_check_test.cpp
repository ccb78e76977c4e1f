#include "host/layout_check.h"
#include "tests/host/build_tree_paths.h"
#include "tests/host/po_quoted.h"

#include "host/app_start.h"
#include "host/headless_session.h"
#include "host/host_paths.h"
#include "host/object_path.h"
#include "host/script.h"
#include "host/software_screen.h"

#include "navigation/stack_manager.h"

#include "engine/core/message_catalogue.h"
#include "engine/core/object.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wb::host {
namespace {

using wb::test::quoted;

// The six shapes the app is laid out for. Two of them stand for real devices, whose densities
// turn the layout into millimetres: a 6-inch 2400 x 1080 phone and a 10-inch 2048 x 1536 tablet.
struct Shape {
  int width, height;
  float ppi;
};
const Shape k_shapes[] = {{2400, 1080, 439.0f}, {2048, 1536, 256.0f}, {1920, 1080, 0.0f},
                          {1280, 800, 0.0f},    {1136, 640, 0.0f},    {960, 640, 0.0f}};

std::string shape_name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The longest line of a text, in characters (UTF-8 code points).
size_t longest_line(const std::string& text) {
  size_t longest = 0, line = 0;
  for (char c : text) {
    if (c == '\n')
      line = 0;
    else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
      longest = std::max(longest, ++line);
  }
  return longest;
}

// The parents' texts at their longest: for every text, the translation of the five catalogues
// with the longest line, so that one walk checks every text in the language that spills it first
// (most often German, now and then French or another).
std::shared_ptr<const MessageCatalogue> longest_translations() {
  const std::filesystem::path folder = std::filesystem::path(WORDBLOOM_SOURCE_DIR) / "resources" / "Locale";
  std::map<std::string, MessageCatalogue::Entry> longest;
  for (const char* language : {"de", "es", "fr", "it", "pt_BR"}) {
    std::ifstream in(folder / (std::string(language) + ".po"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Result<MessageCatalogue> catalogue = MessageCatalogue::parse(text.str(), language);
    EXPECT_TRUE(catalogue.ok()) << catalogue.error().text();
    if (!catalogue) continue;
    for (const MessageCatalogue::Entry& e : catalogue.value().entries()) {
      if (!e.translated) continue;
      auto [at, added] = longest.emplace(e.id, e);
      if (!added && longest_line(e.forms.back()) > longest_line(at->second.forms.back())) at->second = e;
    }
  }
  std::string po = "msgid \"\"\nmsgstr \"Language: longest\\n\"\n";
  for (const auto& [id, e] : longest) {
    po += "\nmsgid " + quoted(id) + "\n";
    if (e.id_plural.empty()) {
      po += "msgstr " + quoted(e.forms[0]) + "\n";
      continue;
    }
    po += "msgid_plural " + quoted(e.id_plural) + "\n";
    for (size_t i = 0; i < e.forms.size(); ++i) po += "msgstr[" + std::to_string(i) + "] " + quoted(e.forms[i]) + "\n";
  }
  Result<MessageCatalogue> parsed = MessageCatalogue::parse(po, "longest");
  EXPECT_TRUE(parsed.ok()) << parsed.error().text();
  return parsed ? std::make_shared<const MessageCatalogue>(parsed.take()) : nullptr;
}

// The real app at one shape, walked through every screen and popup as a person reaches them,
// each checked once it has settled. The gate's challenge is known from the seed.
class LayoutWalk {
public:
  explicit LayoutWalk(const Shape& shape, std::shared_ptr<const MessageCatalogue> texts = nullptr) : m_shape(shape) {
    HostPaths paths = build_tree_paths();
    HeadlessSession::Settings s;
    s.content_dir = paths.content_dir;
    s.resource_dir = paths.resource_dir;
    s.screen_width = shape.width;
    s.screen_height = shape.height;
    s.seed = 11;
    s.engine = app_engine_options(paths, {}, {});
    FontLibrary::Faces faces = s.fonts;
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    // The session keeps the font library's SDL_ttf open: the fonts come after it, and go before.
    m_fonts = std::make_unique<FontLibrary>(std::move(faces));
    // The parents' texts in another language than written, until the session ends.
    if (texts) Translation::set_catalogue(std::move(texts));
    Result<void> started = start_app(m_session->engine());
    EXPECT_TRUE(started.ok()) << started.error().text();
    m_screen = SoftwareScreen::create(shape.width, shape.height, *m_fonts, {.cache_layers = false});
  }
  ~LayoutWalk() {
    m_screen.reset();
    m_fonts.reset();
    m_session.reset();
  }

  bool run(const std::string& text) {
    auto parsed = Script::parse(text);
    if (!parsed) {
      ADD_FAILURE() << script_failure_text(parsed.error(), "test");
      return false;
    }
    std::ostringstream errors;
    bool ok = m_session->run(parsed.value(), "layout.script", errors) == 0;
    EXPECT_TRUE(ok) << errors.str();
    return ok;
  }
  bool open(const std::string& screen) {
    StackManager* stack = StackManager::Instance();
    return stack && stack->SpawnUIScreen(screen) != nullptr && run("wait 0.8\n");
  }

  // The screen on top of the stack, checked; every fault is one failure line naming the screen.
  void check(const std::string& what, bool child_screen) {
    StackManager* stack = StackManager::Instance();
    Object* top = stack ? stack->PeekScreen() : nullptr;
    ASSERT_NE(top, nullptr) << what;
    LayoutRules rules;
    rules.ppi = m_shape.ppi;
    rules.child_screen = child_screen;
    rules.text_sizes = m_shape.ppi > 0.0f;
    for (const std::string& fault : check_layout(m_session->engine().world(), *m_screen, *top, rules))
      ADD_FAILURE() << what << " at " << shape_name(m_shape) << ": " << fault;
    ++m_checked;
  }
  // A page that scrolls is checked a viewport at a time, moved on by a finger dragged up over it,
  // until its end has been seen.
  void check_scrolling(const std::string& what, const std::string& viewport) {
    std::optional<ObjectPath> path = ObjectPath::parse(viewport);
    ASSERT_TRUE(path);
    Object* found = path->resolve(m_session->engine().world()).object;
    ScrollView* view = found ? found->get_component<ScrollView>() : nullptr;
    ASSERT_NE(view, nullptr) << viewport;
    ASSERT_GT(view->max_scroll(), 0.0f) << what << " does not scroll";
    check(what, false);
    for (int step = 1; view->scrolled() < view->max_scroll() - 0.5f; ++step) {
      ASSERT_LT(step, 20) << what << " does not reach its end";
      const int up = -static_cast<int>(screen_rect(*found).height * 0.8f);
      ASSERT_TRUE(run("drag " + viewport + " 0 " + std::to_string(up) + " 0.5\nwait 0.3\n"));
      check(what + ", scrolled " + std::to_string(step) + " times", false);
    }
    // Back to the top, as the page was.
    view->scroll_to(0.0f);
  }
  int checked() const { return m_checked; }

private:
  Shape m_shape;
  std::unique_ptr<FontLibrary> m_fonts;
  std::unique_ptr<HeadlessSession> m_session;
  std::unique_ptr<SoftwareScreen> m_screen;
  int m_checked = 0;
};

class LayoutCheck : public ::testing::TestWithParam<Shape> {};

// The walk through every screen, in English or with the parents' texts of another catalogue.
void walk_every_screen(const Shape& shape, std::shared_ptr<const MessageCatalogue> texts) {
  LayoutWalk w(shape, std::move(texts));
  ASSERT_TRUE(w.run("wait 0.8\nexpect-active Main/UICanvas/MainScreen/btn_Play\n"));
  w.check("home", true);

  // The parents' area, as a parent goes through it; the gate first, while the seed's first
  // challenge is still to come.
  ASSERT_TRUE(w.run("tap **/btn_ParentSection\nwait 0.8\nexpect-text **/txtDisplayText \"Two, One, Three\"\n"));
  w.check("parents' gate", false);
  ASSERT_TRUE(w.run("tap **/Key_2\ntap **/Key_1\ntap **/Key_3\nwait 1.2\nexpect-active **/Settings_Screen\n"));
  w.check("settings popup", false);
  ASSERT_TRUE(w.run("tap **/btn_MoreSettings\nwait 1.0\nexpect-active Main/UICanvas/ParentsPanel\n"));
  w.check_scrolling("parents' panel, settings", "**/SettingScreen/Viewport");
  for (const char* tab : {"WhyItsFree", "KidsGames", "ParentsGames"}) {
    ASSERT_TRUE(w.run(std::string("tap **/btn-") + tab + "\nwait 0.8\n"));
    w.check(std::string("parents' panel, ") + tab, false);
  }
  ASSERT_TRUE(w.run("tap **/btn-SettingScreen\nwait 0.8\n"));

  // The children: the list, the add form, a second child to rename and delete.
  ASSERT_TRUE(w.open("AddEditUser"));
  w.check("child list", false);
  ASSERT_TRUE(w.run("tap Main/UICanvas/AddEditUser/Panel/btn_Add\nwait 1.0\n"));
  w.check("add-child form", false);
  ASSERT_TRUE(w.run("tap Main/UICanvas/AddUserDetails/Panel/InputField\ntype Mia\n"
                    "tap Main/UICanvas/AddUserDetails/Panel/btn_Add\nwait 1.0\n"
                    "expect-active \"**/OptionSelection/Mia\"\n"));
  w.check("child list with two children", false);
  ASSERT_TRUE(w.open("EditUserDetails"));
  w.check("rename form", false);
  ASSERT_TRUE(w.run("back\nwait 0.8\n"));
  ASSERT_TRUE(w.open("DeleteUserFromGame"));
  w.check("delete confirmation", false);
  ASSERT_TRUE(w.run("back\nwait 0.8\nback\nwait 0.8\nexpect-active Main/UICanvas/ParentsPanel\n"));

  // The pages the settings open by name.
  for (const char* popup : {"VisibleMode", "ReportCard", "Worksheets", "ReportTranslationerror", "ConnectionError",
                            "Language", "FamilyBackup", "FamilyRestore", "OurWords"}) {
    ASSERT_TRUE(w.open(popup)) << popup;
    w.check(popup, false);
    ASSERT_TRUE(w.run("back\nwait 0.8\nexpect-active Main/UICanvas/ParentsPanel\n"));
  }
  ASSERT_TRUE(w.run("back\nwait 0.8\nback\nwait 0.8\nexpect-active Main/UICanvas/MainScreen\n"));

  // The home screen's child switcher, open, now that there are two children to switch between.
  ASSERT_TRUE(w.run("tap Main/UICanvas/MainScreen/UserSwitcher/DropDownBtn\nwait 0.3\n"
                    "expect-active \"Main/UICanvas/MainScreen/UserSwitcher/DropDownBtn/Dropdown List\"\n"));
  w.check("home, child switcher open", true);
  ASSERT_TRUE(w.run("tap Main/UICanvas/MainScreen/UserSwitcher/Img-BlackBG\nwait 0.6\n"
                    "expect-inactive Main/UICanvas/MainScreen/UserSwitcher/Img-BlackBG\n"));

  // The rest of a child's screens: the category picker, a card in play.
  ASSERT_TRUE(w.run("tap **/btn_Play\nwait 0.8\nexpect-active Main/UICanvas/SelectCategories/Panel/Category_10\n"));
  w.check("category picker", true);
  ASSERT_TRUE(w.run("tap Main/UICanvas/SelectCategories/Panel/Category_1\nwait 2.0\n"
                    "expect-active Main/UICanvas/GamePlay/CommonWords_Mode\n"));
  w.check("card in play", true);
  ASSERT_TRUE(w.run("back\nwait 2.0\nback\nwait 0.8\nexpect-active Main/UICanvas/MainScreen\n"));

  EXPECT_GE(w.checked(), 21);
}

TEST_P(LayoutCheck, EveryScreenAndPopupFitsItsTextsAndIsMadeForFingersAndForReading) {
  walk_every_screen(GetParam(), nullptr);
}

// The parents' screens with each text in its longest translation; a fault names the screen and
// the control, and its text says which translation spills.
TEST_P(LayoutCheck, EveryParentsTextFitsInItsLongestTranslation) {
  std::shared_ptr<const MessageCatalogue> longest = longest_translations();
  ASSERT_NE(longest, nullptr);
  walk_every_screen(GetParam(), std::move(longest));
}

INSTANTIATE_TEST_SUITE_P(SixShapes, LayoutCheck, ::testing::ValuesIn(k_shapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return "at_" + shape_name(shape.param); });

} // namespace
} // namespace wb::host
