/*
 * Builds small scenes and checks the flat list of draw commands made from them: order, pixel
 * rectangles, colours, text, carets and particles. The screen is twice the canvas's 1136 by 640
 * units, so a length in units that was not converted to pixels shows up as half the expected
 * number. DrawList::build gives the commands for a single look, while a DrawList object keeps its
 * last result and tells whether an update changed it. Particle commands refer to a range in a
 * separate list of quads. Positions are measured from the top left with y pointing down, the
 * reverse of the canvas units.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/platform/particle_emitter.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/input_field.h"
#include "engine/ui/particle_renderer.h"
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
  // A disabled image must leave no command behind, which the count of two below confirms.
  image("Hidden", nullptr, {10, 10}).get_component<Image>()->set_enabled(false);

  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 2u);
  const DrawCommand& back = commands[0];
  EXPECT_EQ(back.kind, DrawCommand::Kind::Image);
  // 400 by 200 units become 800 by 400 pixels around the screen centre (1136, 640), so the left
  // edge is 1136 - 400 = 736 and the top 640 - 200 = 440.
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
  // 50 units up are 100 pixels, which puts the label's centre at y 540. With a height of 100 its
  // top is at 490, and with a width of 400 its left edge is at 936.
  expect_rect_near(text.rect, {936, 490, 400, 100});
}

TEST_F(DrawListTest, RotationScaleAndMirroring) {
  Object& card = image("Card", nullptr, {100, 50});
  auto& r = *card.get_component<RectTransform>();
  // With the pivot in the corner, turning, scaling and mirroring all happen about the canvas
  // centre, where that corner lies.
  r.set_pivot({0, 0});
  card.transform().set_local_rotation({0, 0, 30});
  card.transform().set_local_scale({-1, 2, 1});
  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 1u);
  const DrawCommand& c = commands[0];
  // Rotation and mirroring are fields of their own. The rectangle is the one before turning, with
  // a positive size: 100 * 1 * 2 by 50 * 2 * 2 pixels, so the negative scale shows only as flip_x
  // and in the side of the pivot it lies on.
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
  // Nothing moved since the last update, so the result is false and the revision stays at 1. A
  // host can compare revisions to tell whether it has to draw again.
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
  // Gives the field the focus without a tap; the caret then stands after the third letter.
  field.activate();
  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].text, "Mia");
  EXPECT_EQ(commands[1].caret, 3);
}

} // namespace
} // namespace wb::test

namespace wb::test {
namespace {

// Adds further root canvases, so that particles can be checked between layers as well as within
// one.
class ParticleDrawTest : public DrawListTest {
protected:
  // Another root canvas of the fixture's scale, drawn at its sorting order among the layers.
  Object& layer(const std::string& name, int order) {
    Object& o = world.create_object(name);
    o.add_component<Canvas>().set_sorting_order(order);
    // Without a scaler of its own the new canvas would not share the fixture's scale of 2, and the
    // pixel numbers below would not hold.
    o.add_component<CanvasScaler>();
    return o;
  }
};

TEST_F(ParticleDrawTest, ParticlesReachTheListInScreenPixelsInTheirLayersOrder) {
  image("Back", nullptr, {100, 100});
  Object& effects = layer("Effects", 8);
  Object& book = layer("Book", 10);
  image("Cover", &book, {50, 50});
  // Later in the scene than the effects, but on the lower layer.
  image("Late", nullptr, {20, 20});

  Object& fx = rect("Fx", &effects, {10, 10}, {100, 50});
  auto& emitter = fx.add_component<ParticleEmitter>(ParticleEmitter::Settings{
      .start_size = 10.0f, .end_size = 30.0f, .color = {1.0f, 0.0f, 0.0f, 1.0f}, .end_color = Color{1, 0, 0, 0}});
  // Stops the emitter's own stream, so the two particles emitted by hand are the only ones.
  emitter.set_emitting(false);
  fx.add_component<ParticleRenderer>().set_color({1.0f, 1.0f, 1.0f, 0.5f});
  world.tick(k_frame); // lays the effect out
  // Emitted after the layout tick, so both particles have age zero when the list is built and show
  // their start size and colour.
  emitter.emit(2);

  DrawList list;
  ASSERT_TRUE(list.update(world));
  const auto& commands = list.commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].kind, DrawCommand::Kind::Image);
  EXPECT_EQ(commands[1].kind, DrawCommand::Kind::Image) << "the lower layer's later image still comes first";
  EXPECT_EQ(commands[2].kind, DrawCommand::Kind::Particles);
  EXPECT_EQ(commands[3].kind, DrawCommand::Kind::Image) << "the book's layer covers the particles";
  const DrawCommand& p = commands[2];
  // The command names a range of the list's particle quads: two of them from index 0.
  EXPECT_EQ(p.particle_first, 0u);
  EXPECT_EQ(p.particle_count, 2u);
  EXPECT_EQ(p.color.a, 0.5f) << "the renderer's own tint";
  ASSERT_EQ(list.particles().size(), 2u);
  const ParticleQuad& q = list.particles()[0];
  // The screen's centre (1136, 640) plus (100, 50) canvas units at scale 2, y down.
  EXPECT_NEAR(q.center.x, 1336.0f, 0.01f);
  // 50 units up at scale 2 are 100 pixels, and 640 - 100 is 540.
  EXPECT_NEAR(q.center.y, 540.0f, 0.01f);
  EXPECT_FLOAT_EQ(q.size, 20.0f) << "sizes are in the canvas's units";
  // The quad keeps the particle's own colour at full alpha. The renderer's tint of 0.5 is carried
  // by the command and is not multiplied in here.
  EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));

  // Half a second into a one-second life: half way from start to end.
  for (int i = 0; i < 30; ++i) world.tick(k_frame);
  ASSERT_TRUE(list.update(world));
  ASSERT_EQ(list.particles().size(), 2u);
  // Half way from 10 to 30 is 20 units, or 40 pixels at scale 2. The alpha has likewise gone half
  // way from 1 to 0.
  EXPECT_NEAR(list.particles()[0].size, 40.0f, 0.01f);
  EXPECT_NEAR(list.particles()[0].color.a, 0.5f, 0.01f);
}

TEST_F(ParticleDrawTest, AnEmitterWithoutParticlesOrRendererDrawsNothing) {
  Object& fx = rect("Fx", nullptr, {10, 10});
  // This object has a renderer but no particles. The bare one below has three particles but no
  // renderer, so each lacks one of the two things needed.
  fx.add_component<ParticleEmitter>().set_emitting(false);
  fx.add_component<ParticleRenderer>();
  Object& bare = rect("Bare", nullptr, {10, 10});
  bare.add_component<ParticleEmitter>().emit(3);
  DrawList list;
  list.update(world);
  EXPECT_TRUE(list.commands().empty());
  EXPECT_TRUE(list.particles().empty());
}

} // namespace
} // namespace wb::test
