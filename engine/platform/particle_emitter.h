#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/random.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wb {

template <class T> class ClassBinder;

// A simple particle system. While emission is on it emits `rate` particles a second from a box
// around its object's world position; every particle then flies on its own in world space (start
// velocity plus a random spread, pulled by gravity) until its lifetime is over, whether or not
// emission is still on. Each activation may first emit a burst at once. Particles are plain data:
// each has a size and a colour that go from their start to their end values over its life, and a
// ParticleRenderer beside the emitter draws them with its picture.
//
// Distances (the box, velocities, gravity, sizes) are in the object's own units: each particle
// takes its object's world scale when it is emitted, so an effect under a scaled canvas keeps its
// proportions on every screen. Deactivating the emitter's object (or disabling it) clears its
// particles, so a pooled effect handed out again starts empty.
class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
  struct Settings {
    float rate = 10.0f;     // particles per second while emitting
    float lifetime = 1.0f;  // seconds
    Vec3 start_velocity{};  // units per second
    Vec3 velocity_spread{}; // each axis gets a uniform random offset in [-spread, +spread]
    Vec3 gravity{};         // units per second squared; zero means none
    Vec3 shape_extent{};    // half-size of the box particles start in; zero: at the object
    float start_size = 1.0f;
    // The size at the end of a particle's life; negative keeps the start size throughout.
    float end_size = -1.0f;
    Color color{};
    // The colour at the end of a particle's life; none keeps the start colour throughout.
    std::optional<Color> end_color{};
    size_t burst = 0;      // particles emitted at once on each activation, whether or not emission is on
    std::string picture{}; // a name for the particles' picture; the renderer draws its own sprite
    size_t max_particles = 1000;
  };

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float size = 1.0f;  // the size now, in world units
    Color color;        // the colour now
    float scale = 1.0f; // the object's world scale when the particle was emitted
  };

  ParticleEmitter() = default;
  explicit ParticleEmitter(Settings settings) : m_settings(std::move(settings)) {}
  // A copy has the settings and the emission switch; its particles start empty.
  ParticleEmitter(const ParticleEmitter& other);

  Settings& settings() { return m_settings; }
  const Settings& settings() const { return m_settings; }
  // One setter per setting, for templates.
  void set_rate(float per_second) { m_settings.rate = per_second; }
  void set_lifetime(float seconds) { m_settings.lifetime = seconds; }
  void set_start_velocity(Vec3 v) { m_settings.start_velocity = v; }
  void set_velocity_spread(Vec3 v) { m_settings.velocity_spread = v; }
  void set_gravity(Vec3 g) { m_settings.gravity = g; }
  void set_shape_extent(Vec3 e) { m_settings.shape_extent = e; }
  void set_start_size(float size) { m_settings.start_size = size; }
  void set_end_size(float size) { m_settings.end_size = size; }
  void set_color(Color c) { m_settings.color = c; }
  void set_end_color(Color c) { m_settings.end_color = c; }
  void set_burst(int count) { m_settings.burst = static_cast<size_t>(count < 0 ? 0 : count); }
  void set_picture(std::string name) { m_settings.picture = std::move(name); }
  void set_max_particles(int count) { m_settings.max_particles = static_cast<size_t>(count < 0 ? 0 : count); }

  // Switches emission; particles already emitted live on to their lifetime either way.
  void set_emitting(bool emitting);
  bool is_emitting() const { return m_emitting; }
  // Emits count particles now, whether or not emission is on.
  void emit(size_t count);
  void emit_count(int count) { emit(static_cast<size_t>(count < 0 ? 0 : count)); }
  void clear();

  // Advances the particles and the emission by seconds; the world does this once a frame.
  void simulate(float seconds);

  std::span<const Particle> particles() const { return m_particles; }
  size_t particle_count() const { return m_particles.size(); }
  // Emitting or still showing particles.
  bool is_alive() const { return m_emitting || !m_particles.empty(); }

  // Gives this emitter a generator of its own. Without one its spreads are drawn from the
  // platform's generator, so a seeded run repeats them.
  void set_seed(uint32_t seed) { m_own_random.emplace(seed); }

  std::string_view class_name() const override { return "ParticleEmitter"; }
  // Frames are needed while particles fly, a burst waits or emission would add particles.
  bool needs_update() const override;
  // Template fields: "emitting", "rate", "lifetime", "startVelocity", "velocitySpread", "gravity",
  // "shapeExtent", "startSize", "endSize", "color", "endColor", "burst", "picture", "maxParticles";
  // operations "clear", "emit".
  static void bind(ClassBinder<ParticleEmitter>& c);

protected:
  void on_enable() override { m_burst_due = true; }
  void on_update() override;
  void on_disable() override { clear(); }

private:
  float spread(float half_width);
  Vec3 spread(Vec3 half_widths);
  Vec3 origin() const;
  float emission_scale() const;
  void age(Particle& p, float seconds) const;
  Random& random();

  Settings m_settings;
  bool m_emitting = true;
  double m_pending = 0.0; // fractional particles carried over between frames
  // The burst waits for the first frame after activation, when the object's layout has its place.
  bool m_burst_due = false;
  std::vector<Particle> m_particles;
  std::optional<Random> m_own_random;
};

} // namespace wb
