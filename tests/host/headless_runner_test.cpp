/*
 * Plays short scripts against a hand-built screen in a headless session and checks what each
 * command did to the interface, what the trace recorded and what a failing line reports. A test
 * hands text to run(), which parses it and plays it in the session; callbacks wired up in
 * build_scene raise the fixture's counters, and errors receives the failure text. Each test has
 * its own session and scene, but the runs within one test share them, along with the clock and the
 * trace file.
 */
#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/testing/test_sounds.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_notices.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "host/headless_session.h"
#include "host/script.h"
#include "tests/host/test_ui.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace wb::host {
namespace {

using test::make_canvas;
using test::make_image;
using test::make_rect;

constexpr Color k_grey{0.5f, 0.5f, 0.5f, 1.0f};

// Counts the frames in which the back key went down.
class BackCounter : public Component {
public:
  int presses = 0;

protected:
  void on_update() override {
    if (EventSystem::of(world())->back_pressed_this_frame()) ++presses;
  }
};

// A small screen on a 1136 x 640 canvas (one canvas unit a pixel):
//   Scene/btnOk (-300, 0)        a button that counts clicks and plays the sound "click"
//   Scene/btnCovered (300, 0)    a button under Scene/Cover, which catches touches
//   Scene/Title                  a text "Hello"
//   Scene/Panel (inactive)/btnHidden
//   Scene/List/Item (inactive, "first"), Scene/List/Item ("second")
//   Scene/Name                   an input field showing its text in Scene/Name/Text
//   Scene/DragArea (0, -200)     counts drag notices
//   Scene/btnQuit (0, 250)       asks the app to quit
//   Scene/OffScreen (0, 400)     a button above the screen's top edge
//   Scene/Viewport (-300, -200)  a scroll view 200 x 100 onto Content, 200 x 400, whose button
//                                Content/Far lies below the window, clipped away
//   Scene/Switcher               a button on a layer that is switched off
class HeadlessRunnerTest : public ::testing::Test {
protected:
  // The process id in the directory name keeps test processes running at the same time out of each
  // other's files.
  HeadlessRunnerTest() : m_dir(std::filesystem::temp_directory_path() / ("wb-runner-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_dir / "content");
    HeadlessSession::Settings s;
    s.content_dir = m_dir / "content";
    s.resource_dir = m_dir;
    s.trace_file = m_dir / "run.trace";
    m_session = std::make_unique<HeadlessSession>(std::move(s));
    build_scene(m_session->engine().world());
  }
  ~HeadlessRunnerTest() override {
    // The session goes before its directory, because its trace file and content directory lie
    // inside.
    m_session.reset();
    std::filesystem::remove_all(m_dir);
  }

  // The order of the children matters. A sibling made later lies on top of an earlier one, and the
  // message for a missing child lists Scene's children in this order, so adding, renaming or
  // moving one here also changes the text expected for 'Scene/Missing'.
  void build_scene(World& world) {
    Object& scene = make_canvas(world, "Scene");
    Object& ok = make_image(world, scene, "btnOk", {-300, 0}, {200, 100}, k_grey);
    auto& voice = ok.add_component<AudioSource>();
    // The callback keeps a reference to the AudioSource on the same object, so that component has
    // to live as long as the subscription.
    ok.add_component<Button>().on_click().subscribe([this, &voice] {
      ++ok_clicks;
      voice.play_one_shot(*SoundClip::from_bytes("click", wb::test::vorbis_bytes({.seconds = 0.25})));
    });
    Object& covered = make_image(world, scene, "btnCovered", {300, 0}, {200, 100}, k_grey);
    covered.add_component<Button>().on_click().subscribe([this] { ++covered_clicks; });
    // Shares its centre with btnCovered and is larger both ways, so no point of the button stays
    // free.
    make_image(world, scene, "Cover", {300, 0}, {300, 200}, k_grey);
    make_rect(world, scene, "Title", {0, 150}, {400, 80}).add_component<Text>().set_text("Hello");
    Object& panel = make_rect(world, scene, "Panel", {0, 0}, {100, 100});
    make_image(world, panel, "btnHidden", {0, 0}, {100, 100}, k_grey).add_component<Button>();
    // Just the panel is switched off. btnHidden keeps its own active flag, which is why the
    // failure messages name the parent as the cause.
    panel.set_active(false);
    Object& list = make_rect(world, scene, "List", {0, 0}, {10, 10});
    // Two siblings share the name Item and the inactive one comes first, so a search that took the
    // first match of any kind would read "first".
    Object& first = make_rect(world, list, "Item", {0, 0}, {10, 10});
    first.add_component<Text>().set_text("first");
    first.set_active(false);
    make_rect(world, list, "Item", {0, 0}, {10, 10}).add_component<Text>().set_text("second");
    Object& name = make_image(world, scene, "Name", {300, -100}, {300, 60}, k_grey);
    Object& name_text = make_rect(world, name, "Text", {0, 0}, {300, 60});
    auto& text = name_text.add_component<Text>();
    // The text covers the whole field; left out of raycasts, it lets the pointer meet the image of
    // Name itself.
    text.set_raycast_target(false);
    name.add_component<InputField>().set_text_component(&text);
    Object& drag = make_image(world, scene, "DragArea", {0, -200}, {300, 100}, k_grey);
    auto& notices = drag.add_component<PointerNotices>();
    notices.on_drag_notice().subscribe([this](Vec2 at) {
      ++drags;
      last_drag = at;
    });
    Object& quit = make_image(world, scene, "btnQuit", {0, 250}, {100, 60}, k_grey);
    quit.add_component<Button>().on_click().subscribe([] { Platform::application().quit(); });
    // The canvas ends at y 320 and this button spans 370 to 430, so no part of it is on the
    // screen.
    make_image(world, scene, "OffScreen", {0, 400}, {100, 60}, k_grey).add_component<Button>();
    Object& viewport = make_image(world, scene, "Viewport", {-300, -200}, {200, 100}, k_grey);
    viewport.add_component<RectMask>();
    Object& content = make_rect(world, viewport, "Content", {0, 0}, {200, 400});
    auto& content_rect = *content.get_component<RectTransform>();
    // Content hangs from the viewport's top edge and stretches over its width: a size delta of 0
    // in x means as wide as the viewport, 200, while 400 in y is the full height. With the pivot
    // at the top as well, position 0 is the unscrolled state.
    content_rect.set_anchors({0, 1}, {1, 1});
    content_rect.set_pivot({0.5f, 1});
    content_rect.set_size_delta({0, 400});
    content_rect.set_anchored_position({0, 0});
    // On the screen the viewport covers y 470 to 570. Content starts at 470 and has its centre at
    // 670, so 70 units up puts Far's centre at 600, and its upper edge at 580 is still below the
    // window.
    make_image(world, content, "Far", {0, 70}, {200, 40}, k_grey).add_component<Button>();
    scroll = &viewport.add_component<ScrollView>();
    scroll->set_content(&content_rect);
    Object& switcher = make_rect(world, scene, "Switcher", {0, 0}, {100, 100});
    // Disabling the Canvas leaves the object active, so a tap on btnSwitch must fail for a layer
    // that is not drawn and not for an inactive object.
    switcher.add_component<Canvas>().set_enabled(false);
    make_image(world, switcher, "btnSwitch", {0, 0}, {100, 100}, k_grey).add_component<Button>();
    back = &scene.add_component<BackCounter>();
  }

  // Gives the session's result, 0 when the script passed and 1 when a line failed. A script that
  // does not parse fails the test at once and gives -1, so a typing slip in a test cannot pass for
  // the failure it expects.
  int run(std::string_view text) {
    auto parsed = Script::parse(text);
    if (!parsed) {
      ADD_FAILURE() << script_failure_text(parsed.error(), "test");
      return -1;
    }
    // Cleared so that the text compared afterwards comes from this run alone.
    errors.str("");
    return m_session->run(parsed.value(), "test.script", errors);
  }

  // Reads the file afresh on each call, as later runs add to it. The session is still alive at
  // that point, so the tests depend on its lines being in the file once run() returns.
  std::vector<std::string> trace() const {
    std::ifstream in(m_dir / "run.trace");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Matches anywhere in a line; a tab at either end of the fragment ties it to the border of a
  // field.
  bool traced(std::string_view fragment) const {
    for (const auto& line : trace())
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path m_dir;
  int ok_clicks = 0;
  int covered_clicks = 0;
  int drags = 0;
  Vec2 last_drag{};
  BackCounter* back = nullptr;
  ScrollView* scroll = nullptr;
  std::ostringstream errors;
  // Declared last and so destroyed first of the members: the scene's callbacks write to the
  // counters above through this.
  std::unique_ptr<HeadlessSession> m_session;
};

TEST_F(HeadlessRunnerTest, ATapReachesTheButtonAtTheObjectsCentre) {
  EXPECT_EQ(run("tap Scene/btnOk\ntap **/btnOk\n"), 0) << errors.str();
  EXPECT_EQ(ok_clicks, 2);
  // The centre of btnOk on a 1136 x 640 screen: (568 - 300, 320).
  EXPECT_TRUE(traced("\tinput.tap\tScene/btnOk\t268.0\t320.0\tScene/btnOk")) << trace().front();
  EXPECT_TRUE(traced("\taudio.oneshot\tbtnOk\tclick"));
  // Cutting at the first tab drops the leading field. The script has no quit of its own, yet a run
  // that reaches its end closes the trace with app.quit.
  EXPECT_EQ(trace().back().substr(trace().back().find('\t')), "\tapp.quit");
}

TEST_F(HeadlessRunnerTest, ACoveredButtonIsNotReachedAndFailsTheLine) {
  EXPECT_EQ(run("tap Scene/btnCovered\n"), 1);
  EXPECT_EQ(errors.str(), "test.script:1: tap Scene/btnCovered\n"
                          "  expected: 'Scene/btnCovered' within reach of a finger\n"
                          "  found:    'Scene/Cover' is on top at (868.0, 320.0)\n");
  EXPECT_EQ(covered_clicks, 0);
  // The refused tap leaves no input line, so reach is tested before the tap is sent.
  EXPECT_FALSE(traced("\tinput.tap\t"));
}

TEST_F(HeadlessRunnerTest, TheWheelScrollsWhatLiesUnderTheMouse) {
  scroll->set_wheel_step(50);
  EXPECT_EQ(run("wheel **/Viewport 2\nwheel Scene/Viewport -0.5\n"), 0) << errors.str();
  // Two notches forward and half a notch back at 50 units each: (2 - 0.5) * 50 = 75.
  EXPECT_FLOAT_EQ(scroll->scrolled(), 75);
  EXPECT_TRUE(traced("\tinput.wheel\tScene/Viewport\t268.0\t520.0\tScene/Viewport\t2.0"));
  // Scrolled, the far button has come into the window and is reached.
  EXPECT_EQ(run("tap **/Far\n"), 0) << errors.str();
  // The 75 units moved Far's centre up from 600 to 525, inside the window's 470 to 570.
  EXPECT_TRUE(traced("\tinput.tap\tScene/Viewport/Content/Far\t"));
}

TEST_F(HeadlessRunnerTest, PressAndReleaseMakeAClickAndWaitStepsTheClock) {
  EXPECT_EQ(run("press **/btnOk\nwait 1\nrelease\n"), 0) << errors.str();
  EXPECT_EQ(ok_clicks, 1);
  // One frame before the first command, one for the press, sixty for the wait, one for the release.
  EXPECT_EQ(m_session->engine().world().clock().frame_count(), 63u);
  // Simulated time advances by 1/60 s a frame, so 63 frames make 1.05 s however long the test
  // really takes.
  EXPECT_NEAR(m_session->engine().world().clock().realtime_since_startup(), 63.0 / 60.0, 1e-9);
}

TEST_F(HeadlessRunnerTest, ADragMovesThePointerStepByStepAndGivesNoClick) {
  EXPECT_EQ(run("drag **/DragArea 120 -30 0.5\n"), 0) << errors.str();
  // Half a second is 30 frames; asking for more than 10 notices leaves the exact number of steps
  // open.
  EXPECT_GT(drags, 10);
  EXPECT_FLOAT_EQ(last_drag.x, 568.0f + 120.0f);
  // Script offsets are in screen pixels with y growing downwards, unlike the canvas: the area's
  // centre, canvas y -200, is at screen y 520, and -30 moves up to 490.
  EXPECT_FLOAT_EQ(last_drag.y, 520.0f - 30.0f);
}

TEST_F(HeadlessRunnerTest, TypedTextReachesTheFocusedField) {
  // The tap gives the field the focus that type needs. Both the field and its Text are read, since
  // the stored value and the shown text must each follow the typing.
  EXPECT_EQ(run("tap **/Name\ntype Mia Rose\nexpect-text **/Name Mia Rose\nexpect-text Scene/Name/Text Mia Rose\n"), 0)
      << errors.str();
  // The empty text types nothing, as the README says.
  EXPECT_EQ(run("tap **/Name\ntype \"\"\nexpect-text **/Name Mia Rose\n"), 0) << errors.str();
}

TEST_F(HeadlessRunnerTest, BackReachesTheApp) {
  EXPECT_EQ(run("back\nwait 0.1\nback\n"), 0) << errors.str();
  // Six frames pass between the presses. A key still reported as pressed in a later frame would
  // push the count above 2.
  EXPECT_EQ(back->presses, 2);
}

TEST_F(HeadlessRunnerTest, AnyDepthPathsTakeTheFirstActiveMatch) {
  // The btnHidden lines show that an any-depth path with no active match still finds the inactive
  // object instead of failing as missing.
  EXPECT_EQ(run("expect-text **/Item second\nexpect-text **/List/Item second\nexpect-active **/Item\n"
                "expect-inactive **/btnHidden\nexpect-inactive Scene/Panel/btnHidden\nexpect-active Scene/Title\n"),
            0)
      << errors.str();
}

TEST_F(HeadlessRunnerTest, ADroppedFileReachesTheAppWithItsWholePath) {
  const std::filesystem::path photo = m_dir / "my dog.jpg";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // script names it.
  std::ofstream(photo) << "a photo";
  std::vector<std::filesystem::path> dropped;
  SubscriptionId id = Platform::file_dropped().subscribe([&](const std::filesystem::path& p) { dropped.push_back(p); });
  // The quotes keep the space in "my dog.jpg" within one path.
  EXPECT_EQ(run(format("drop-file \"{}\"\n", photo.string())), 0) << errors.str();
  EXPECT_EQ(run("drop-file no-such-photo.jpg\n"), 1);
  EXPECT_NE(errors.str().find("no file at 'no-such-photo.jpg'"), std::string::npos) << errors.str();
  // The event is reached through Platform and not through the session, so the callback must come
  // off before the local vector it fills goes away. By now the failed drop has run too, and it
  // must have added nothing.
  Platform::file_dropped().unsubscribe(id);
  EXPECT_EQ(dropped, std::vector<std::filesystem::path>{photo});
  EXPECT_TRUE(traced("\tinput.drop\t" + photo.string()));
}

TEST_F(HeadlessRunnerTest, QuitEndsTheRunAndSkipsTheRest) {
  EXPECT_EQ(run("quit\ntap **/btnOk\n"), 0) << errors.str();
  EXPECT_EQ(ok_clicks, 0);
  EXPECT_TRUE(traced("\tapp.quit"));
}

TEST_F(HeadlessRunnerTest, AnAppThatQuitsEndsTheRun) {
  // The title reads "Hello", so the second line would fail if it were played; a result of 0 shows
  // that the quit came first.
  EXPECT_EQ(run("tap **/btnQuit\nexpect-text **/Title Never checked\n"), 0) << errors.str();
  EXPECT_EQ(trace().back().substr(trace().back().find('\t')), "\tapp.quit");
}

TEST_F(HeadlessRunnerTest, FailuresExitOneAndSayWhatWasExpectedAndFound) {
  struct Case {
    std::string script;
    std::string message;
  };
  // Messages are compared whole, spaces and line breaks included. The coordinates follow from the
  // scene: OffScreen is at 320 - 400 = -80, and the drag from DragArea ends at 520 + 200 = 720,
  // past the 640 pixel height.
  const Case cases[] = {
      {"wait 0.1\nexpect-text **/Title Goodbye\n", "test.script:2: expect-text **/Title Goodbye\n  expected: "
                                                   "text \"Goodbye\"\n  found:    text \"Hello\"\n"},
      {"expect-active Scene/Panel/btnHidden\n",
       "test.script:1: expect-active Scene/Panel/btnHidden\n  expected: 'Scene/Panel/btnHidden' active\n"
       "  found:    inactive (its parent 'Scene/Panel' is switched off)\n"},
      {"expect-inactive **/btnOk\n",
       "test.script:1: expect-inactive **/btnOk\n  expected: 'Scene/btnOk' inactive\n  found:    active\n"},
      {"tap Scene/Missing\n", "test.script:1: tap Scene/Missing\n  expected: an object at 'Scene/Missing'\n"
                              "  found:    no object 'Scene/Missing': 'Scene' has no child 'Missing' (its "
                              "children: btnOk, btnCovered, "
                              "Cover, Title, Panel, List, Name, DragArea, btnQuit, OffScreen, Viewport, "
                              "Switcher)\n"},
      {"tap **/Nowhere\n", "test.script:1: tap **/Nowhere\n  expected: an object at '**/Nowhere'\n"
                           "  found:    no object in the scene matches '**/Nowhere'\n"},
      {"tap **/btnHidden\n", "test.script:1: tap **/btnHidden\n  expected: an active object to tap\n"
                             "  found:    inactive (its parent 'Scene/Panel' is switched off)\n"},
      {"expect-text Scene/btnOk OK\n",
       "test.script:1: expect-text Scene/btnOk OK\n  expected: a Text on 'Scene/btnOk'\n"
       "  found:    no Text or InputField (its components: RectTransform, Image, AudioSource, Button)\n"},
      {"tap **/OffScreen\n", "test.script:1: tap **/OffScreen\n  expected: 'Scene/OffScreen' within reach of a "
                             "finger\n  found:    (568.0, -80.0) lies outside the 1136x640 screen\n"},
      {"press **/Far\n", "test.script:1: press **/Far\n  expected: 'Scene/Viewport/Content/Far' within reach of a "
                         "finger\n  found:    'Scene/Viewport/Content/Far' is clipped away at (268.0, 600.0) by the "
                         "mask of 'Scene/Viewport'\n"},
      {"tap **/btnSwitch\n", "test.script:1: tap **/btnSwitch\n  expected: 'Scene/Switcher/btnSwitch' within reach "
                             "of a finger\n  found:    'Scene/Switcher/btnSwitch' is not drawn: the layer of "
                             "'Scene/Switcher' is off\n"},
      {"drag **/DragArea 0 200 0.2\n", "test.script:1: drag **/DragArea 0 200 0.2\n  expected: a drag that ends on "
                                       "the screen\n  found:    (568.0, 720.0) lies outside the 1136x640 screen\n"},
      {"release\n",
       "test.script:1: release\n  expected: a pointer held down by press\n  found:    no pointer is down\n"},
      {"type hello\n", "test.script:1: type hello\n  expected: a focused input field to type into (tap one first)\n"
                       "  found:    nothing is selected\n"},
  };
  // The cases share one session, so a refused command must leave nothing behind: the later release
  // and type cases expect no pointer down and nothing selected, which a press, drag or tap that
  // got through could upset. Keep this in mind when adding or reordering cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(run(c.script), 1);
    EXPECT_EQ(errors.str(), c.message);
  }
}

} // namespace
} // namespace wb::host
