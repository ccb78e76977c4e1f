/*
 * Drives the toggle, slider, input field and drop-down through simulated taps, drags, typing and
 * direct setter calls, and checks both the resulting state and the notices sent. Each fixture
 * builds its control from plain objects in SetUp and subscribes listeners that append to member
 * vectors, so a test compares a whole journal of notices with the expected one. Input is queued on
 * the event system and takes effect when a frame ticks, which the tap, press, move, release and
 * type helpers do themselves. Tests that queue keys directly must call frame() before checking
 * anything.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace wb::test {
namespace {

template <class T> struct Heard {
  std::vector<T> values;
  void operator()(T v) { values.push_back(v); }
};

class Controls : public UiFixture {};

TEST_F(Controls, ToggleNoticesChangesFromCodeAndTaps) {
  Object& o = image("Toggle", nullptr, {60, 60});
  auto& toggle = o.add_component<Toggle>();
  Object& check = image("Checkmark", &o, {40, 40});
  toggle.set_graphic(check.get_component<Image>());
  std::vector<bool> heard;
  toggle.on_value_changed().subscribe([&](bool on) { heard.push_back(on); });
  EXPECT_FALSE(check.get_component<Image>()->enabled()) << "the check mark shows the off state";

  // Two identical calls in a row: the second finds the toggle already on and must add nothing to
  // the journal.
  toggle.set_is_on(true);
  toggle.set_is_on(true);
  EXPECT_EQ(heard, (std::vector<bool>{true})) << "only a change is noticed";
  EXPECT_TRUE(check.get_component<Image>()->enabled());
  // The silent setter leaves the toggle off, so the tap below turns it on and counts as a real
  // change.
  toggle.set_is_on_without_notify(false);
  EXPECT_EQ(heard.size(), 1u);

  tap(o);
  EXPECT_TRUE(toggle.is_on());
  toggle.set_interactable(false);
  tap(o);
  EXPECT_TRUE(toggle.is_on());
  // The first entry comes from set_is_on, the second from the first tap; the silent change and the
  // tap on the non-interactable toggle left none.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(Controls, SliderClampsAndNoticesOnlyChanges) {
  auto& slider = rect("Slider", nullptr, {400, 40}).add_component<Slider>();
  std::vector<float> heard;
  slider.on_value_changed().subscribe([&](float v) { heard.push_back(v); });
  slider.set_value(0.5f);
  slider.set_value(0.5f);
  // Clamped to the default maximum of 1, this is a change from 0.5. The 3.0 after it clamps to the
  // same 1, so it gives no notice.
  slider.set_value(2.0f);
  slider.set_value(3.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
  slider.set_max_value(0.8f);
  EXPECT_EQ(heard.back(), 0.8f) << "a narrower range clamps the value, with notice";
  slider.set_value_without_notify(0.0f);
  // The three are 0.5, 1.0 and the 0.8 forced by the narrower range; the silent reset to 0 adds
  // none.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(slider.value(), 0.0f);
}

// A slider 400 units wide across the canvas centre, with a handle 40 units wide on a track that
// fills the slider.
class SliderDrag : public Controls {
protected:
  void SetUp() override {
    Object& o = image("Slider", nullptr, {400, 40});
    slider = &o.add_component<Slider>();
    Object& area = rect("Handle Slide Area", &o, {});
    // Anchors at opposite corners with a zero size delta make the area take exactly the slider's
    // rectangle, so the track is 400 units long.
    area.get_component<RectTransform>()->set_anchors({0, 0}, {1, 1});
    handle = &image("Handle", &area, {40, 40});
    slider->set_handle_rect(handle->get_component<RectTransform>());
    slider->on_value_changed().subscribe([this](float v) { values.push_back(v); });
    // Builds one listener per kind of notice. The inner lambda copies the pointer `what`, because
    // the parameter is gone once note returns; the string literals it points to live on. Names and
    // positions are pushed together, so equal indexes in the two vectors belong to the same
    // notice.
    auto note = [this](const char* what) {
      return [this, what](Vec2 at) {
        notices.push_back(what);
        positions.push_back(at);
      };
    };
    slider->on_pointer_enter_notice().subscribe(note("enter"));
    slider->on_pointer_exit_notice().subscribe(note("exit"));
    slider->on_begin_drag_notice().subscribe(note("begin-drag"));
    slider->on_drag_notice().subscribe(note("drag"));
    slider->on_end_drag_notice().subscribe(note("end-drag"));
  }

  Slider* slider = nullptr;
  Object* handle = nullptr;
  std::vector<float> values;
  std::vector<std::string> notices;
  std::vector<Vec2> positions;
};

TEST_F(SliderDrag, DraggingTheHandleMovesTheValueAndNoticesCarryPositions) {
  Vec2 grab = screen_center(*handle);
  EXPECT_NEAR(grab.x, 568.0f - 200.0f, 0.01f) << "value 0 puts the handle at the track's left end";
  press(grab);
  EXPECT_TRUE(values.empty()) << "pressing the handle keeps the value";
  // 200 of the track's 400 units is half the range, hence the value 0.5.
  move({grab.x + 200.0f, grab.y});
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  EXPECT_NEAR(screen_center(*handle).x, 568.0f, 0.01f) << "the handle follows the value";
  // 450 units lies past the 400-unit track, so the value stops at 1. The point is also 30 pixels
  // below the slider's middle, beyond its half height of 20, so the drag goes on with the pointer
  // off the control.
  move({grab.x + 450.0f, grab.y + 30.0f});
  release({grab.x + 450.0f, grab.y + 30.0f});
  EXPECT_EQ(slider->value(), 1.0f) << "exactly the maximum at the end of the track";
  // The first move gives both begin-drag and drag, the second only drag. The exit comes after
  // end-drag, although the pointer had already left the slider during the second move.
  EXPECT_EQ(notices, (std::vector<std::string>{"enter", "begin-drag", "drag", "drag", "end-drag", "exit"}));
  ASSERT_EQ(positions.size(), 6u);
  EXPECT_EQ(positions[0], grab);
  EXPECT_EQ(positions[2], (Vec2{grab.x + 200.0f, grab.y}));
  EXPECT_EQ(positions[4], (Vec2{grab.x + 450.0f, grab.y + 30.0f}));
  // Releasing where the last move ended leaves the value as it was, so there is no third entry.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], 0.5f, 1e-4f);
  EXPECT_EQ(values[1], 1.0f);
}

TEST_F(SliderDrag, PressingTheTrackAwayFromTheHandleJumpsThere) {
  // Canvas x 100 is screen x 668, and (668 - 368) / 400 = 0.75. The handle rests at the left end,
  // covering x 348..388, so this press lands on the track.
  tap(screen({100, 0}));
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  // Down and up come at the same point with no move between them, so no drag begins.
  EXPECT_EQ(notices, (std::vector<std::string>{"enter", "exit"}));
}

class InputFieldTest : public Controls {
protected:
  void SetUp() override {
    Object& o = image("InputField", nullptr, {300, 60});
    field = &o.add_component<InputField>();
    label = &rect("Text", &o, {280, 50}).add_component<Text>();
    placeholder = &rect("Placeholder", &o, {280, 50}).add_component<Text>();
    field->set_text_component(label);
    field->set_placeholder(placeholder);
    field->on_value_changed().subscribe([this](const std::string& t) { changes.push_back(t); });
    field->on_end_edit().subscribe([this](const std::string& t) { ends.push_back(t); });
    // Lies clear of the field and has no control on it: a tap here serves to take the focus away.
    other = &image("Elsewhere", nullptr, {100, 100}, {400, 200});
  }
  // Letters a-z, A-Z, digits and the space, as a name field admits.
  static char32_t name_rule(std::u32string_view, size_t, char32_t c) {
    // Returning the character accepts it; returning U'\0' refuses it.
    bool ok = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U' ';
    return ok ? c : U'\0';
  }
  void type(const std::string& text) {
    events.queue_text(text);
    frame();
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Text* placeholder = nullptr;
  Object* other = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TheValidatorRefusesTypedCharacters) {
  field->set_validator(name_rule);
  // Text typed without focus is dropped, not kept for later: after the tap the field holds "Tom2",
  // not "TomTom2".
  type("Tom");
  EXPECT_EQ(field->text(), "") << "typing reaches only the focused field";
  tap(field->object());
  ASSERT_TRUE(field->is_focused());
  type("Tom_2!");
  type("\xC3\xA9\xD0\x96"); // an accented letter and a Cyrillic one
  EXPECT_EQ(field->text(), "Tom2");
  // Typing gives one notice per accepted character, even when several arrive in one frame; refused
  // ones give none.
  EXPECT_EQ(changes, (std::vector<std::string>{"T", "To", "Tom", "Tom2"}));
  EXPECT_EQ(label->text(), "Tom2");
  EXPECT_EQ(label->caret(), 4);
  EXPECT_FALSE(placeholder->enabled()) << "the placeholder shows only while the field is empty";
}

TEST_F(InputFieldTest, TheValidatorAndTheLimitHoldForTextSetByCode) {
  field->set_validator(name_rule);
  // Loses '_' and '!' and becomes "Mia B", so the next call sets the very same text and stays
  // silent.
  field->set_text("Mia_ B!");
  field->set_text("Mia B");
  EXPECT_EQ(changes, (std::vector<std::string>{"Mia B"})) << "refused characters dropped; unchanged text unnoticed";
  // Lowering the limit cuts the existing text at once but sends no notice: "Mia" is absent from
  // the journal checked below.
  field->set_character_limit(3);
  EXPECT_EQ(field->text(), "Mia");
  field->set_text("wxyz");
  EXPECT_EQ(field->text(), "wxy");
  field->set_text_without_notify("");
  EXPECT_EQ(changes, (std::vector<std::string>{"Mia B", "wxy"}));
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, TheCharacterLimitHoldsForTypingAndZeroMeansNone) {
  field->set_character_limit(3);
  tap(field->object());
  type("abcdef");
  EXPECT_EQ(field->text(), "abc");
  field->set_character_limit(0);
  // The caret still stands after "abc", so the new letters are appended.
  type("def");
  EXPECT_EQ(field->text(), "abcdef");
}

TEST_F(InputFieldTest, AHiddenFieldShowsADotForEachCharacter) {
  field->set_hides_text(true);
  tap(field->object());
  type("pl\xC3\xBCm"); // four characters, one of them two bytes long
  EXPECT_EQ(field->text(), "pl\xC3\xBCm");
  EXPECT_EQ(label->text(), "\u2022\u2022\u2022\u2022");
  // The caret counts characters, not bytes: the text is five bytes long but the caret stands at 4.
  EXPECT_EQ(label->caret(), 4);
  field->set_hides_text(false);
  EXPECT_EQ(label->text(), "pl\xC3\xBCm");
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete) {
  tap(field->object());
  type("abd");
  // Keys and text share one frame and must be handled in the order queued. "abd" with the caret at
  // 3: Left moves it to 2, "c" gives "abcd", Home and Delete give "bcd", End and Backspace give
  // "bc" with the caret at 2.
  events.queue_key(EditKey::Left);
  events.queue_text("c");
  events.queue_key(EditKey::Home);
  events.queue_key(EditKey::Delete);
  events.queue_key(EditKey::End);
  events.queue_key(EditKey::Backspace);
  frame();
  EXPECT_EQ(field->text(), "bc");
  EXPECT_EQ(field->caret_position(), 2u);
}

TEST_F(InputFieldTest, EndEditOnFocusLossAndOnSubmit) {
  tap(field->object());
  type("Ann");
  EXPECT_TRUE(ends.empty());
  tap(*other);
  EXPECT_FALSE(field->is_focused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
  // A caret of -1 on the label means that none is shown.
  EXPECT_EQ(label->caret(), -1);

  // The edit ends with a notice even though nothing was typed this time.
  tap(field->object());
  tap(screen({-500, -300})); // nothing there: the selection is lost all the same
  EXPECT_EQ(ends.size(), 2u);

  tap(field->object());
  events.queue_key(EditKey::Submit);
  frame();
  EXPECT_EQ(ends.size(), 3u);
  tap(*other);
  EXPECT_EQ(ends.size(), 3u) << "the submitted field had already ended its edit";
}

// A drop-down with a caption and a list template holding one item (a toggle with a label).
class DropdownTest : public Controls {
protected:
  void SetUp() override {
    Object& o = image("Dropdown", nullptr, {200, 40}, {0, 200});
    dropdown = &o.add_component<Dropdown>();
    caption = &rect("Label", &o, {180, 40}).add_component<Text>();
    Object& list_template = image("Template", &o, {200, 120});
    auto& t = *list_template.get_component<RectTransform>();
    // Anchored along the drop-down's bottom edge with the pivot at its own top, the list hangs
    // below the button. The zero width in the size delta makes it as wide as the button, 200.
    t.set_anchors({0, 0}, {1, 0});
    t.set_pivot({0.5f, 1.0f});
    t.set_size_delta({0, 120});
    Object& item = image("Item", &list_template, {200, 40});
    auto& item_rect = *item.get_component<RectTransform>();
    item_rect.set_anchors({0.5f, 1.0f}, {0.5f, 1.0f});
    item_rect.set_pivot({0.5f, 1.0f});
    item.add_component<Toggle>();
    rect("Item Label", &item, {180, 40}).add_component<Text>();
    list_template.set_active(false);
    dropdown->set_caption_text(caption);
    dropdown->set_list_template(&list_template);
    dropdown->add_options({"Ann", "Ben", "Cat"});
    dropdown->on_value_changed().subscribe([this](int i) { heard.push_back(i); });
  }
  // Finds an entry of the open list by the start of its name, or returns null while the list is
  // closed. The colon in the prefix keeps index 1 from matching an entry numbered 10.
  Object* item(int index) const {
    Object* list = dropdown->list();
    if (!list) return nullptr;
    for (size_t i = 0; i < list->child_count(); ++i)
      if (list->child(i)->name().starts_with("Item " + std::to_string(index) + ":")) return list->child(i);
    return nullptr;
  }

  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  std::vector<int> heard;
};

TEST_F(DropdownTest, ChosenIndexFromCodeClampsAndNoticesChanges) {
  EXPECT_EQ(caption->text(), "Ann");
  dropdown->set_value(1);
  dropdown->set_value(1);
  // With three options, 7 clamps to the last index, 2, which is what the journal records.
  dropdown->set_value(7);
  dropdown->set_value_without_notify(0);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  // The silent setter still refreshes the caption.
  EXPECT_EQ(caption->text(), "Ann");
}

TEST_F(DropdownTest, TheBlockerCatchesAnOutsideTapAndClosesTheList) {
  tap(dropdown->object());
  ASSERT_TRUE(dropdown->is_expanded());
  Object* blocker = dropdown->blocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->name(), "Blocker");
  EXPECT_EQ(blocker->parent(), canvas_object) << "over the whole drawing layer";
  ASSERT_NE(item(2), nullptr);
  // Nothing else lies at this point, so the blocker is hit there.
  EXPECT_EQ(ui_hit_test(world, screen({-500, -300})), blocker);
  EXPECT_EQ(item(0)->get_component<Toggle>()->is_on(), true);

  tap(screen({-500, -300}));
  EXPECT_FALSE(dropdown->is_expanded());
  EXPECT_EQ(dropdown->list(), nullptr);
  EXPECT_EQ(world.find("Blocker"), nullptr);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(events.selected(), &dropdown->object()) << "closing selects the drop-down again";
}

TEST_F(DropdownTest, TheBlockerJoinsTheNearestCanvasAndStillCoversTheScreen) {
  Object& switcher = rect("Switcher", nullptr, {400, 300}, {100, 50});
  switcher.add_component<Canvas>(); // its own display layer
  dropdown->object().set_parent(&switcher);
  tap(dropdown->object());
  Object* blocker = dropdown->blocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(switcher.find_child("Blocker"), blocker);
  // The switcher is just 400 x 300 and off centre, yet the blocker inside it must span all 1136 x
  // 640 pixels.
  expect_rect_near(screen_rect(*blocker), {0, 0, 1136, 640});
  EXPECT_EQ(ui_hit_test(world, {2, 2}), blocker);
}

TEST_F(DropdownTest, ChoosingAnEntrySetsTheIndexAndCloses) {
  tap(dropdown->object());
  ASSERT_NE(item(1), nullptr);
  // The template keeps its text on a child of the item, so the label is looked up among the
  // children.
  EXPECT_EQ(item(0)->get_component<Text>(), nullptr);
  EXPECT_EQ(item(1)->get_component_in_children<Text>()->text(), "Ben");
  // Screen y grows downwards, so the later entry has the larger y.
  EXPECT_GT(screen_center(*item(1)).y, screen_center(*item(0)).y) << "entries stack downwards";
  // The topmost object at the entry's centre is a child of the item, so the tap below reaches the
  // item's toggle through that child.
  EXPECT_EQ(ui_hit_test(world, screen_center(*item(1)))->parent(), item(1)) << "the list is above the blocker";

  tap(screen_center(*item(1)));
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(heard, (std::vector<int>{1}));
  EXPECT_EQ(caption->text(), "Ben");
  EXPECT_FALSE(dropdown->is_expanded());
}

} // namespace
} // namespace wb::test
