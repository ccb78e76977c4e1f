/*
 * Binds small component classes to names and checks that the registry can create them, set their
 * fields from text and connect notices to methods. A field is looked up in the component's class,
 * its text is compiled, and the result is applied with a context that resolves object paths. A
 * notice binding joins a notice to a method of a target component and passes nothing, the notice's
 * value or a constant. Bound methods write to a calls list, which the tests compare, also after
 * cloning.
 */
#include "engine/core/class_registry.h"
#include "engine/core/registered.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

enum class Shape { Round, Square };

// Has fields for the kinds of value the tests set from text, and methods that differ in their
// parameter. Methods such as press and add append to calls, so a test sees both which ones ran and
// with what argument.
class Gate : public Registered<Gate> {
public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Color tint;
  Shape shape = Shape::Round;
  Ref<Object> panel;
  Ref<Gate> other;
  std::vector<std::string> calls;

  // The brackets prove that a bound property goes through the setter: the text Hi is stored as
  // [Hi].
  void set_title(const std::string& t) { title = "[" + t + "]"; }
  std::string title;

  void press() { calls.push_back("press"); }
  void press_key(Object* key) { calls.push_back("key:" + (key ? key->name() : std::string("null"))); }
  void set_on(bool on) { calls.push_back(on ? "on" : "off"); }
  void add(int n) { calls.push_back("add:" + std::to_string(n)); }
  void say(std::string_view s) { calls.push_back("say:" + std::string(s)); }
  // Leaves no trace in calls; binding it shows that a method with a return value can be connected
  // to a notice.
  int answer() const { return 42; }

  static void bind(ClassBinder<Gate>& c) {
    c.field("flag", &Gate::flag);
    c.field("count", &Gate::count);
    c.field("speed", &Gate::speed);
    c.field("label", &Gate::label);
    c.field("size", &Gate::size);
    c.field("offset", &Gate::offset);
    c.field("tint", &Gate::tint);
    // The order of the names shows in the error text: a bad value is answered with "is not one of
    // Round Square".
    c.field("shape", &Gate::shape, EnumNames<Shape>{{"Round", Shape::Round}, {"Square", Shape::Square}});
    c.field("panel", &Gate::panel);
    c.field("other", &Gate::other);
    c.property("title", &Gate::set_title);
    c.method("press", &Gate::press);
    c.method("press_key", &Gate::press_key);
    c.method("set_on", &Gate::set_on);
    c.method("add", &Gate::add);
    c.method("say", &Gate::say);
    c.method("answer", &Gate::answer);
  }
};

class PushButton : public Registered<PushButton> {
public:
  Notice<> onClick;
  Notice<bool> onChanged;
  static void bind(ClassBinder<PushButton>& c) {
    c.notice("onClick", &PushButton::onClick);
    c.notice("onChanged", &PushButton::onChanged);
  }
};

class SpecialGate : public Registered<SpecialGate, Gate> {
public:
  int extra = 0;
  static void bind(ClassBinder<SpecialGate>& c) {
    // Gate's names also arrive through the base class, so this repeats them; a test below checks
    // that they are still there once.
    c.inherit<Gate>();
    c.field("extra", &SpecialGate::extra);
  }
};

// Declares nothing of its own: Gate's names come through Registered's base.
class PlainGate : public Registered<PlainGate, Gate> {};

// Resolves paths below one root, as the template loader does.
class TreeContext : public FieldContext {
public:
  explicit TreeContext(Object& root) : m_root(&root) {}
  // A dot stands for the root itself; other paths are looked up below it, and null means nothing
  // was found.
  Object* resolve(std::string_view path) const override { return path == "." ? m_root : m_root->find_child(path); }
  std::shared_ptr<void> load_resource(std::type_index, std::string_view) const override { return nullptr; }

private:
  // Not owned: the root must outlive the context, which set builds afresh for one call.
  Object* m_root;
};

class ClassRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    registry.add<Gate>("Gate");
    registry.add<PushButton>("PushButton");
    registry.add<SpecialGate>("SpecialGate");
    registry.add<PlainGate>("PlainGate");
  }
  // Returns the first error on the way from lookup through compile to apply, or an empty string
  // when the field was set.
  std::string set(Component& c, std::string_view field, std::string_view text) {
    // Looks up by the component's dynamic type, so a SpecialGate gets its own fields. The result
    // is used without a check, so the class must be registered in SetUp.
    const FieldInfo* f = registry.find(c)->field(field);
    if (!f) return "no field";
    CompiledField compiled = f->compile(text);
    if (!compiled.error.empty()) return compiled.error;
    return compiled.apply(c, TreeContext(*root));
  }

  ClassRegistry registry;
  World world;
  Object* root = &world.create_object("Root");
};

TEST_F(ClassRegistryTest, FindsClassesByNameAndByDynamicType) {
  const ClassInfo* gate = registry.find("Gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->name(), "Gate");
  EXPECT_EQ(registry.find("Nope"), nullptr);
  auto made = registry.create("SpecialGate");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->class_name(), "SpecialGate");
  EXPECT_EQ(registry.find(*made), registry.find("SpecialGate"));
  EXPECT_TRUE(gate->is_instance(*made));
  EXPECT_TRUE(registry.find("SpecialGate")->derives_from(*gate));
  EXPECT_FALSE(gate->derives_from(*registry.find("SpecialGate")));
  // Sorted by name, not in the order of registration, where PlainGate came last.
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"Gate", "PlainGate", "PushButton", "SpecialGate"}));
}

TEST_F(ClassRegistryTest, FieldsReadEveryKindFromText) {
  auto& g = root->add_component<Gate>();
  // The panel field below needs an object at the path Panel when it is applied.
  root->add_child(world.create_detached("Panel"));
  struct Case {
    const char* field;
    const char* text;
  };
  for (auto [field, text] : {Case{"flag", "true"},
                             {"count", "-12"},
                             {"speed", "2.5"},
                             {"label", " a b "},
                             {"size", "3 4"},
                             {"offset", "1, 2, 3"},
                             {"tint", "#FF000080"},
                             {"shape", "Square"},
                             {"panel", "Panel"},
                             {"other", "."},
                             {"title", "Hi"}})
    EXPECT_EQ(set(g, field, text), "") << field;
  EXPECT_TRUE(g.flag);
  EXPECT_EQ(g.count, -12);
  EXPECT_EQ(g.speed, 2.5f);
  EXPECT_EQ(g.label, " a b ");
  EXPECT_EQ(g.size, (Vec2{3, 4}));
  EXPECT_EQ(g.offset, (Vec3{1, 2, 3}));
  // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(g.tint, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  EXPECT_EQ(g.shape, Shape::Square);
  EXPECT_EQ(g.panel.get(), root->find_child("Panel"));
  // The path gives an object, and a reference to a component class takes that component from it,
  // here the gate itself.
  EXPECT_EQ(g.other.get(), &g);
  EXPECT_EQ(g.title, "[Hi]");

  EXPECT_EQ(set(g, "tint", "0.5 0.25 1"), "");
  EXPECT_EQ(g.tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
  EXPECT_EQ(set(g, "tint", "#336699"), "");
  EXPECT_EQ(g.tint, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}));
  // Empty text clears a reference, while for an int it is an error, as the next test shows.
  EXPECT_EQ(set(g, "panel", ""), "");
  EXPECT_FALSE(g.panel);
}

TEST_F(ClassRegistryTest, BadValuesAreRefusedAndLeaveTheFieldAlone) {
  auto& g = root->add_component<Gate>();
  g.count = 7;
  struct Case {
    const char* field;
    const char* text;
    const char* error;
  };
  for (auto [field, text, error] : {Case{"flag", "yes", "'yes' is not a bool (true or false)"},
                                    {"count", "1.5", "'1.5' is not an int"},
                                    {"count", "", "'' is not an int"},
                                    {"speed", "fast", "'fast' is not a number"},
                                    {"size", "1 2 3", "'1 2 3' is not a Vec2 (x y)"},
                                    {"tint", "#12345", "'#12345' is not a colour (#RRGGBB or #RRGGBBAA)"},
                                    {"tint", "#GG0000", "'#GG0000' is not a colour (#RRGGBB or #RRGGBBAA)"},
                                    {"shape", "Oval", "'Oval' is not one of Round Square"},
                                    {"panel", "Missing/Child", "no object at path 'Missing/Child'"},
                                    {"other", "Plain", "no object at path 'Plain'"}})
    EXPECT_EQ(set(g, field, text), error) << field << "=" << text;
  EXPECT_EQ(g.count, 7);
  // The path now resolves, but the object carries no Gate, so the error is a different one.
  root->add_child(world.create_detached("Plain"));
  EXPECT_EQ(set(g, "other", "Plain"), "object 'Plain' has no component of the referenced class");
}

TEST_F(ClassRegistryTest, InheritedNamesWorkOnTheDerivedClass) {
  auto& s = root->add_component<SpecialGate>();
  EXPECT_EQ(set(s, "count", "3"), "");
  EXPECT_EQ(set(s, "extra", "4"), "");
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.extra, 4);
  registry.find(s)->method("add")->call(s, 5);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"add:5"}));
  // SpecialGate also inherits explicitly: Gate's names are there once.
  const ClassInfo& special = *registry.find(s);
  // The field named extra makes the whole difference; names doubled by inherit would push the
  // count higher.
  EXPECT_EQ(special.fields().size(), class_info<Gate>().fields().size() + 1);

  auto& plain = root->add_component<PlainGate>();
  EXPECT_EQ(set(plain, "count", "9"), "");
  EXPECT_EQ(plain.count, 9);
  EXPECT_TRUE(registry.find(plain)->derives_from(class_info<Gate>()));
  EXPECT_EQ(plain.class_name(), "PlainGate");
}

TEST_F(ClassRegistryTest, NoticeBindingsPassNothingTheValueOrAConstant) {
  auto& gate = root->add_component<Gate>();
  Object& key = world.create_object("Key_4", root);
  auto& button = key.add_component<PushButton>();
  EXPECT_EQ(registry.bind_notice(button, "onClick", gate, "press"), "");
  EXPECT_EQ(registry.bind_notice(button, "onClick", gate, "press_key", BindingArgument::Constant, key.ref()), "");
  EXPECT_EQ(registry.bind_notice(button, "onClick", gate, "add", BindingArgument::Constant, 3), "");
  EXPECT_EQ(registry.bind_notice(button, "onClick", gate, "say", BindingArgument::Constant, std::string("hi")), "");
  EXPECT_EQ(registry.bind_notice(button, "onChanged", gate, "set_on", BindingArgument::Value), "");
  // The bool is converted for an int parameter, so true arrives as add:1.
  EXPECT_EQ(registry.bind_notice(button, "onChanged", gate, "add", BindingArgument::Value), "");
  EXPECT_EQ(registry.bind_notice(button, "onChanged", gate, "answer"), "");

  std::vector<std::string> order;
  // Copies calls at the moment the listener runs; the copy equals the full list only if the four
  // bindings ran before it.
  button.onClick.subscribe([&] { order = gate.calls; });
  button.onClick.invoke();
  EXPECT_EQ(gate.calls, (std::vector<std::string>{"press", "key:Key_4", "add:3", "say:hi"}));
  EXPECT_EQ(order, gate.calls) << "persistent bindings run before runtime listeners";
  gate.calls.clear();
  button.onChanged.invoke(true);
  EXPECT_EQ(gate.calls, (std::vector<std::string>{"on", "add:1"}));
}

TEST_F(ClassRegistryTest, UnsoundBindingsAreRefused) {
  auto& gate = root->add_component<Gate>();
  auto& button = root->add_component<PushButton>();
  struct Case {
    const char* notice;
    const char* method;
    BindingArgument argument;
    ClassValue constant;
    const char* error;
  };
  // Covers an unknown notice and method, a missing argument, an unwanted one, a value the notice
  // does not carry, and two type mismatches. A bool may go to an int, as above, but not to text.
  // The checks happen while binding, so nothing has to be invoked.
  const Case cases[] = {
      {"onTap", "press", BindingArgument::None, {}, "class PushButton has no notice 'onTap'"},
      {"onClick", "jump", BindingArgument::None, {}, "class Gate has no operation 'jump'"},
      {"onClick", "press_key", BindingArgument::None, {}, "operation 'press_key' needs an argument (object)"},
      {"onClick", "press", BindingArgument::Constant, 1, "operation 'press' takes no argument"},
      {"onClick", "add", BindingArgument::Value, {}, "the notice has no value to pass"},
      {"onClick", "add", BindingArgument::Constant, std::string("x"), "operation 'add' takes int, not text"},
      {"onChanged", "say", BindingArgument::Value, {}, "operation 'say' takes text, not bool"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(registry.bind_notice(button, c.notice, gate, c.method, c.argument, c.constant), c.error) << c.method;
  // A refused binding is not kept, so the lists stay empty after all the cases.
  EXPECT_TRUE(button.onClick.bindings().empty());
  EXPECT_TRUE(button.onChanged.bindings().empty());
}

TEST_F(ClassRegistryTest, ClonesKeepBindingsAndReferencesPointingInsideTheCopy) {
  auto& gate = root->add_component<Gate>();
  Object& key = world.create_object("Key", root);
  auto& button = key.add_component<PushButton>();
  // Both this field and the constant of the binding below point to an object inside the tree being
  // copied, so both have to be redirected to its counterpart.
  gate.panel = key.ref();
  ASSERT_EQ(registry.bind_notice(button, "onClick", gate, "press_key", BindingArgument::Constant, key.ref()), "");
  int runtime_calls = 0;
  button.onClick.subscribe([&] { ++runtime_calls; });

  Object& copy = world.instantiate(*root);
  auto* copy_gate = copy.get_component<Gate>();
  Object* copy_key = copy.find_child("Key");
  ASSERT_TRUE(copy_gate && copy_key);
  auto* copy_button = copy_key->get_component<PushButton>();
  EXPECT_EQ(copy_gate->panel.get(), copy_key);
  ASSERT_EQ(copy_button->onClick.bindings().size(), 1u);
  EXPECT_EQ(copy_button->onClick.bindings()[0].target.get(), copy_gate);

  copy_button->onClick.invoke();
  EXPECT_EQ(copy_gate->calls, (std::vector<std::string>{"key:Key"}));
  EXPECT_TRUE(gate.calls.empty()) << "the original is not called by the copy";
  EXPECT_EQ(runtime_calls, 0) << "runtime listeners are not copied";
  // The constant is redirected like the target. The recorded name above cannot show this, because
  // both keys are called Key.
  EXPECT_EQ(std::get<Ref<Object>>(copy_button->onClick.bindings()[0].constant).get(), copy_key);
}

TEST_F(ClassRegistryTest, ABindingToADestroyedTargetDoesNothing) {
  Object& other = world.create_object("Other");
  auto& gate = other.add_component<Gate>();
  auto& button = root->add_component<PushButton>();
  ASSERT_EQ(registry.bind_notice(button, "onClick", gate, "press"), "");
  world.destroy(other);
  world.tick(0.016);
  // After the tick the binding is still in the list, but its target reads as empty.
  EXPECT_FALSE(button.onClick.bindings()[0].target);
  button.onClick.invoke(); // must not reach the freed component (the sanitizer build would see it)
}

} // namespace
} // namespace wb
