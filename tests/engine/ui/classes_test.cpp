/*
 * Drives UI components through the class registry, by class, field and method name, as a template
 * would. The Classes fixture registers the UI classes and a Keypad, and its set_field helper finds
 * a field, compiles a text for it and applies the result to a component. The tests then check the
 * component's own state, what reaches the draw list, and where a cloned row's bindings and
 * references lead. Registration comes first, since the later lookups by name depend on it.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/core/class_registry.h"
#include "engine/core/field_context.h"
#include "engine/core/registered.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_classes.h"

namespace wb::test {
namespace {

// The operation a template binds a control's notice to.
class Keypad : public Registered<Keypad> {
public:
  std::vector<std::string> pressed;
  // Records the name of the object handed over, or "none" for a null one, so a test can tell a
  // press without a key from no press at all.
  void press_key(Object* key) { pressed.push_back(key ? key->name() : "none"); }
  static void bind(ClassBinder<Keypad>& c) { c.method("pressKey", &Keypad::press_key); }
};

// Hands out one picture, 8 x 4 pixels, under any path.
class PictureShelf : public FieldContext {
public:
  // Fields that refer to objects find nothing here; this context only serves pictures.
  Object* resolve(std::string_view) const override { return nullptr; }
  std::shared_ptr<void> load_resource(std::type_index type, std::string_view path) const override {
    // The caller gets an untyped pointer, so a request for another type must be turned away rather
    // than answered with a Picture.
    if (type != typeid(Picture)) return nullptr;
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 4};
    // The requested path becomes the picture's name, which lets a test see that the path in the
    // field text arrived unchanged.
    return std::make_shared<Picture>(*Picture::from_png(std::string(path), png));
  }
};

class Classes : public UiFixture {
protected:
  Classes() {
    register_ui_classes(registry);
    registry.add<Keypad>("Keypad");
  }
  // Returns an empty string on success and otherwise the reason: an unknown class, an unknown
  // field, a text that does not compile, or a failure while applying. Compile errors are returned
  // before anything is applied, so the component is left as it was in that case.
  std::string set_field(Component& c, std::string_view field, std::string_view text) {
    const ClassInfo* info = registry.find(c);
    if (!info) return "unregistered";
    const FieldInfo* f = info->field(field);
    if (!f) return "no field";
    CompiledField compiled = f->compile(text);
    return compiled.error.empty() ? compiled.apply(c, PictureShelf{}) : compiled.error;
  }
  ClassRegistry registry;
};

TEST_F(Classes, TemplatesSetFieldsByName) {
  Object& o = image("Panel", nullptr, {10, 10});
  auto& r = *o.get_component<RectTransform>();
  auto& img = *o.get_component<Image>();
  EXPECT_EQ(set_field(r, "anchorMin", "0 0"), "");
  EXPECT_EQ(set_field(r, "anchorMax", "1 1"), "");
  EXPECT_EQ(set_field(r, "sizeDelta", "0 0"), "");
  EXPECT_EQ(set_field(img, "color", "#000000"), "");
  EXPECT_EQ(set_field(img, "alpha", "0.25"), "");
  EXPECT_EQ(set_field(img, "raycastTarget", "false"), "");
  EXPECT_EQ(set_field(img, "enabled", "false"), "");
  // Anchors on opposite corners with a size delta of zero make the panel exactly as large as its
  // parent, so the 10 by 10 image now fills the 1136 by 640 canvas.
  expect_rect_near(screen_rect(o), {0, 0, 1136, 640});
  EXPECT_EQ(img.color(), (Color{0, 0, 0, 0.25f}));
  EXPECT_FALSE(img.raycast_target());
  EXPECT_FALSE(img.enabled());

  EXPECT_EQ(set_field(img, "sprite", "ui/panel_rounded"), "");
  EXPECT_EQ(img.picture().name(), "ui/panel_rounded");
  EXPECT_EQ(img.picture().width(), 8);
  // The field test above switched the image off; it has to be on again to appear in the draw list.
  img.set_enabled(true);
  auto commands = DrawList::build(world);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].picture.name(), "ui/panel_rounded") << "the host draws the template's picture";

  auto& slider = o.add_component<Slider>();
  EXPECT_EQ(set_field(slider, "value", "3"), "");
  // The slider still has its initial range, whose upper end is 1, so 3 is stored as 1.
  EXPECT_EQ(slider.value(), 1.0f) << "clamped to the range";
  EXPECT_EQ(set_field(slider, "interactable", "false"), "") << "inherited from the selectable base";
  EXPECT_FALSE(slider.interactable());
}

TEST_F(Classes, ClonedRowsKeepTheirBindingsAndReferences) {
  Keypad& pad = world.create_object("Pad").add_component<Keypad>();
  Object& row = image("Row", nullptr, {300, 60}, {0, 100});
  auto& toggle = row.add_component<Toggle>();
  Object& check = image("Check", &row, {20, 20});
  // This reference points inside the row. A clone has to point it at its own child, whereas the
  // pad bound below lies outside the row and is shared by both.
  toggle.set_graphic(check.get_component<Image>());
  Object& key = image("Key_4", &row, {40, 40}, {100, 0});
  auto& button = key.add_component<Button>();
  ASSERT_EQ(registry.bind_notice(button, "onClick", pad, "pressKey", BindingArgument::Constant, key.ref()), "");

  Object& copy = world.instantiate(row, canvas_object);
  // The original sits at y 100. Moving the copy to -100 keeps the two keys apart, so each tap
  // reaches the key it is meant for.
  copy.get_component<RectTransform>()->set_anchored_position({0, -100});
  Object* copy_key = copy.find_child("Key_4");
  ASSERT_NE(copy_key, nullptr);
  EXPECT_EQ(copy.get_component<Toggle>()->graphic(), copy.find_child("Check")->get_component<Image>())
      << "the copy's toggle shows its own check mark";

  tap(*copy_key);
  tap(key);
  EXPECT_EQ(pad.pressed, (std::vector<std::string>{"Key_4", "Key_4"}));
  EXPECT_NE(screen_center(*copy_key).y, screen_center(key).y);
  // Only the copy is switched on. If its toggle still held the original's graphic, the original
  // check mark would light up instead.
  copy.get_component<Toggle>()->set_is_on(true);
  EXPECT_TRUE(copy.find_child("Check")->get_component<Image>()->enabled());
  EXPECT_FALSE(check.get_component<Image>()->enabled()) << "the original is left alone";
}

TEST_F(Classes, EveryControlIsCreatableByName) {
  for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "Image", "Text", "Button", "Toggle", "Slider",
                           "InputField", "Dropdown", "PointerNotices"}) {
    // The component belongs to no object here, so creating, naming and cloning it must work
    // without one.
    std::unique_ptr<Component> c = registry.create(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->class_name(), name);
    EXPECT_NE(c->clone(), nullptr) << name << " can be copied from a template";
  }
}

} // namespace
} // namespace wb::test
