// Costs of templates: reading and checking a 50-object template (the first load of a screen),
// building a detached copy of the loaded template, and the whole open of a popup (copy, adopt with
// every creation step, destroy at the end of a frame).

#include "engine/assets/resource_folder.h"
#include "engine/assets/template_loader.h"
#include "engine/core/class_registry.h"
#include "engine/core/registered.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace wb;

class Key : public Registered<Key> {
public:
  Notice<> onClick;
  Vec2 size;
  Color tint;
  std::string label;
  static void bind(ClassBinder<Key>& c) {
    c.field("size", &Key::size);
    c.field("tint", &Key::tint);
    c.field("label", &Key::label);
    c.notice("onClick", &Key::onClick);
  }
};

class Pad : public Registered<Pad> {
public:
  Ref<Object> panel;
  Ref<Key> first;
  int presses = 0;
  void press(Object*) { ++presses; }
  static void bind(ClassBinder<Pad>& c) {
    c.field("panel", &Pad::panel);
    c.field("first", &Pad::first);
    c.method("press", &Pad::press);
  }
};

// A root with a script, a panel and 48 keys, each with fields and a bound notice.
std::string fifty_objects() {
  std::string xml =
      "<Object name=\"Pad\">\n  <Pad panel=\"Panel\" first=\"Panel/Key_0\"/>\n  <Object name=\"Panel\">\n";
  for (int i = 0; i < 48; ++i)
    xml += "    <Object name=\"Key_" + std::to_string(i) + "\" position=\"" + std::to_string(i * 10) +
           " 0 0\"><Key size=\"80 80\" tint=\"#FFCC00\" label=\"" + std::to_string(i) +
           "\" onClick=\"Pad.press(self)\"/></Object>\n";
  return xml + "  </Object>\n</Object>\n";
}

struct Fixture {
  Fixture()
      : root(std::filesystem::temp_directory_path() / ("wordbloom-template-bench-" + std::to_string(getpid()))),
        folder(root) {
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/Pad.xml") << fifty_objects();
    registry.add<Key>("Key");
    registry.add<Pad>("Pad");
  }
  ~Fixture() { std::filesystem::remove_all(root); }
  std::filesystem::path root;
  ClassRegistry registry;
  ResourceFolder folder;
  TemplateLoader loader{folder, registry};
  World world;
};

void BM_LoadTemplate(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    auto tmpl = f.loader.load("Prefabs/Pad");
    benchmark::DoNotOptimize(tmpl.ok());
    tmpl = Error{};
    f.loader.unload_unused();
  }
}
BENCHMARK(BM_LoadTemplate);

void BM_InstantiateDetached(benchmark::State& state) {
  Fixture f;
  auto tmpl = f.loader.load("Prefabs/Pad");
  for (auto _ : state) {
    auto tree = f.loader.instantiate(*tmpl.value(), f.world);
    benchmark::DoNotOptimize(tree.value().get());
  }
}
BENCHMARK(BM_InstantiateDetached);

void BM_OpenAndClosePopup(benchmark::State& state) {
  Fixture f;
  (void)f.loader.load("Prefabs/Pad");
  for (auto _ : state) {
    auto tree = f.loader.instantiate("Prefabs/Pad", f.world);
    Object& pad = f.world.adopt(tree.take());
    f.world.destroy(pad);
    f.world.tick(1.0 / 60.0);
  }
}
BENCHMARK(BM_OpenAndClosePopup);

} // namespace

BENCHMARK_MAIN();
