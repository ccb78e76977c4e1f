/*
 * Checks that particle emitters and object pools can be created by class name and configured from
 * text, as templates do. The helper apply() finds a field in the class description, compiles the
 * text and writes the value into the component. The test then reads the typed settings back, calls
 * a method through the same description, and finds the pool under the name it was given.
 */
#include "engine/core/class_registry.h"
#include "engine/core/field_context.h"
#include "engine/core/world.h"
#include "engine/platform/object_pool.h"
#include "engine/platform/particle_classes.h"
#include "engine/platform/particle_emitter.h"
#include "engine/platform/pool_registry.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

// Finds no objects and loads no resources. That is enough here, since the fields applied are
// numbers, vectors, colours, flags and plain names, picture among them.
struct NoContext : FieldContext {
  Object* resolve(std::string_view) const override { return nullptr; }
  std::shared_ptr<void> load_resource(std::type_index, std::string_view) const override { return nullptr; }
};

// Text passes two stages, each with its own error: compile() checks it without a component, then
// the compiled field writes to one. An empty string means success in both. A failed ASSERT leaves
// only this helper, so the test carries on with its other fields.
void apply(const ClassInfo& info, Component& c, const char* name, const char* text) {
  const FieldInfo* field = info.field(name);
  ASSERT_NE(field, nullptr) << name;
  CompiledField compiled = field->compile(text);
  ASSERT_TRUE(compiled.error.empty()) << name << ": " << compiled.error;
  EXPECT_EQ(compiled.apply(c, NoContext{}), "") << name;
}

TEST(ParticleClasses, TemplatesConfigureEmittersAndPools) {
  ClassRegistry registry;
  register_particle_classes(registry);
  World world;

  const ClassInfo* emitter_info = registry.find("ParticleEmitter");
  ASSERT_NE(emitter_info, nullptr);
  Object& fx = world.create_object("balloon-orange");
  // add_component takes over the new component and returns a reference to the base type. The cast
  // is unchecked and relies on the registry building a ParticleEmitter under this name.
  auto& emitter = static_cast<ParticleEmitter&>(fx.add_component(registry.create("ParticleEmitter")));
  apply(*emitter_info, emitter, "emitting", "false");
  apply(*emitter_info, emitter, "rate", "12");
  apply(*emitter_info, emitter, "lifetime", "2.5");
  apply(*emitter_info, emitter, "startVelocity", "0 80 0");
  apply(*emitter_info, emitter, "velocitySpread", "20 5 0");
  apply(*emitter_info, emitter, "gravity", "0 -9.8 0");
  apply(*emitter_info, emitter, "shapeExtent", "100 0 0");
  apply(*emitter_info, emitter, "startSize", "48");
  apply(*emitter_info, emitter, "endSize", "60");
  apply(*emitter_info, emitter, "endColor", "#FF800080");
  apply(*emitter_info, emitter, "burst", "4");
  apply(*emitter_info, emitter, "color", "#FF8000");
  apply(*emitter_info, emitter, "picture", "fx/balloon_orange");
  apply(*emitter_info, emitter, "maxParticles", "30");
  const auto& s = emitter.settings();
  EXPECT_FALSE(emitter.is_emitting());
  EXPECT_EQ(s.rate, 12.0f);
  EXPECT_EQ(s.lifetime, 2.5f);
  EXPECT_EQ(s.start_velocity, (Vec3{0.0f, 80.0f, 0.0f}));
  EXPECT_EQ(s.velocity_spread, (Vec3{20.0f, 5.0f, 0.0f}));
  // -9.8 has no exact float form, so this check allows for rounding, while values such as 12 and
  // 2.5 are exact.
  EXPECT_FLOAT_EQ(s.gravity.y, -9.8f);
  EXPECT_EQ(s.shape_extent.x, 100.0f);
  EXPECT_EQ(s.start_size, 48.0f);
  EXPECT_EQ(s.end_size, 60.0f);
  ASSERT_TRUE(s.end_color.has_value());
  // The fourth byte is alpha: 0x80 is 128 of 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(s.end_color->a, 0.5f, 0.01f);
  EXPECT_EQ(s.burst, 4u);
  EXPECT_EQ(s.color.r, 1.0f);
  EXPECT_EQ(s.color.b, 0.0f);
  EXPECT_EQ(s.picture, "fx/balloon_orange");
  EXPECT_EQ(s.max_particles, 30u);
  // No frame runs in this test, so neither the rate nor the burst of 4 adds particles, and 5 is
  // below the cap of 30. The count is exactly what was asked for.
  emitter_info->method("emit")->call(emitter, ClassValue(5));
  EXPECT_EQ(emitter.particle_count(), 5u);

  const ClassInfo* pool_info = registry.find("ObjectPool");
  ASSERT_NE(pool_info, nullptr);
  Object& holder = world.create_object("Pools");
  auto owned = registry.create("ObjectPool");
  // The name is set while the pool is still outside the world, and the registry must know the pool
  // by it once it has been added.
  apply(*pool_info, *owned, "poolName", "ParticleSpawn");
  auto& pool = static_cast<ObjectPool&>(holder.add_component(std::move(owned)));
  EXPECT_EQ(PoolRegistry::get("ParticleSpawn"), &pool);
}

} // namespace
