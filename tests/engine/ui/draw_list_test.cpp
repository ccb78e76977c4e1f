#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/draw_list.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace wb::test {
namespace {

class DrawListTest : public UiFixture {
protected:
  void SetUp() override { events.set_screen_size({2272.0f, 1280.0f}); } // scale 2
};

TEST_F(DrawListTest, CommandsInDrawingOrderInScreenPixels) {
  Object& panel = image("Panel", nullptr, {400, 200});
  auto& panel_image = *panel.get_component<Image>();
  panel_image.set_color({0, 0, 0, 0.5f});
  panel_image.set_fill_amount(0.25f);
  auto& label = rect("Label", &panel, {200, 50}, {0, 50}).add_component<Text>();
  label.set_text("Ann");
  label.set_font("ui");
  label.set_font_size(24);
  label.set_alignment(Text::Alignment::MiddleCenter);
  label.set_outline(true);
  image("Hidden", nullptr, {10, 10}).get_component<Image>()->set_enabled(false);

  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 2u);
  const DrawCommand& back = commands[0];
  EXPECT_EQ(back.kind, DrawCommand::Kind::Image);
  expect_rect_near(back.rect, {736, 440, 800, 400});
  EXPECT_EQ(back.pivot, (Vec2{1136, 640}));
  EXPECT_EQ(back.color.a, 0.5f);
  EXPECT_EQ(back.fill_amount, 0.25f);
  EXPECT_FALSE(back.picture.is_valid()) << "no picture: a plain rectangle of the colour";

  const DrawCommand& text = commands[1];
  EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(text.text, "Ann");
  EXPECT_EQ(text.font, "ui");
  EXPECT_EQ(text.font_size, 48.0f) << "font sizes scale with the canvas";
  EXPECT_EQ(text.alignment, Text::Alignment::MiddleCenter);
  EXPECT_TRUE(text.outline);
  expect_rect_near(text.rect, {936, 490, 400, 100});
}

TEST_F(DrawListTest, RotationScaleAndMirroring) {
  Object& card = image("Card", nullptr, {100, 50});
  auto& r = *card.get_component<RectTransform>();
  r.set_pivot({0, 0});
  card.transform().set_local_rotation({0, 0, 30});
  card.transform().set_local_scale({-1, 2, 1});
  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 1u);
  const DrawCommand& c = commands[0];
  EXPECT_FLOAT_EQ(c.rotation, 30.0f);
  EXPECT_TRUE(c.flip_x);
  EXPECT_FALSE(c.flip_y);
  EXPECT_EQ(c.pivot, (Vec2{1136, 640}));
  // Mirrored about the pivot: 200 pixels to the left of it, 200 up.
  expect_rect_near(c.rect, {936, 440, 200, 200});
}

TEST_F(DrawListTest, UpdateTellsWhetherAnythingChanged) {
  Object& o = image("Dot", nullptr, {10, 10});
  DrawList list;
  EXPECT_TRUE(list.update(world));
  EXPECT_FALSE(list.update(world));
  EXPECT_EQ(list.revision(), 1u);
  o.get_component<RectTransform>()->set_anchored_position({5, 0});
  EXPECT_TRUE(list.update(world));
  EXPECT_EQ(list.revision(), 2u);
}

TEST_F(DrawListTest, AFocusedFieldShowsItsCaret) {
  Object& o = image("Field", nullptr, {300, 60});
  auto& field = o.add_component<InputField>();
  auto& label = rect("Text", &o, {280, 50}).add_component<Text>();
  field.set_text_component(&label);
  field.set_text("Mia");
  field.activate();
  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].text, "Mia");
  EXPECT_EQ(commands[1].caret, 3);
}

} // namespace
} // namespace wb::test
