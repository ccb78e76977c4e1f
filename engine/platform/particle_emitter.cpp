/*
 * Emits, ages and removes particles once per frame. Enabling only marks the burst as due; the next
 * simulate emits it, then ages and removes particles, and last adds what the rate has earned.
 * Burst, rate and direct calls all go through emit, which enforces max_particles. Velocity,
 * lifetime and scale are taken at emission, while gravity and the changes of size and colour
 * follow the current settings each frame.
 */
#include "engine/platform/particle_emitter.h"

#include "engine/core/class_binder.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

#include <algorithm>
#include <cmath>

namespace wb {

Random& ParticleEmitter::random() { return m_own_random ? *m_own_random : Platform::random(); }

void ParticleEmitter::bind(ClassBinder<ParticleEmitter>& c) {
  c.property("emitting", &ParticleEmitter::set_emitting);
  c.property("rate", &ParticleEmitter::set_rate);
  c.property("lifetime", &ParticleEmitter::set_lifetime);
  c.property("startVelocity", &ParticleEmitter::set_start_velocity);
  c.property("velocitySpread", &ParticleEmitter::set_velocity_spread);
  c.property("gravity", &ParticleEmitter::set_gravity);
  c.property("shapeExtent", &ParticleEmitter::set_shape_extent);
  c.property("startSize", &ParticleEmitter::set_start_size);
  c.property("endSize", &ParticleEmitter::set_end_size);
  c.property("color", &ParticleEmitter::set_color);
  c.property("endColor", &ParticleEmitter::set_end_color);
  c.property("burst", &ParticleEmitter::set_burst);
  c.property("picture", &ParticleEmitter::set_picture);
  c.property("maxParticles", &ParticleEmitter::set_max_particles);
  c.method("clear", &ParticleEmitter::clear);
  c.method("emit", &ParticleEmitter::emit_count);
}

// A seed set on the original is not carried over: the copy draws from the platform's generator
// until it gets its own.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Cloneable(other), m_settings(other.m_settings), m_emitting(other.m_emitting) {}

void ParticleEmitter::set_emitting(bool emitting) {
  if (!emitting) m_pending = 0.0;
  m_emitting = emitting;
}

void ParticleEmitter::clear() {
  m_particles.clear();
  m_pending = 0.0;
}

float ParticleEmitter::spread(float half_width) {
  // A zero width draws no number, so which settings are zero affects the sequence a seeded run
  // sees.
  if (half_width == 0.0f) return 0.0f;
  const float w = std::abs(half_width);
  return random().uniform(-w, w);
}

Vec3 ParticleEmitter::spread(Vec3 w) { return {spread(w.x), spread(w.y), spread(w.z)}; }

Vec3 ParticleEmitter::origin() const { return object().transform().world_position(); }

// The object's vertical world scale stands for both axes: canvases scale evenly. An object scaled
// to nothing emits particles of no size, as it shows nothing else either.
float ParticleEmitter::emission_scale() const { return std::abs(object().transform().world_scale().y); }

void ParticleEmitter::emit(size_t count) {
  // Only the free room is filled: with a limit of 1000 and 990 alive, asking for 25 gives 10. The
  // inner min keeps the unsigned subtraction from wrapping when the limit was lowered below the
  // live count.
  count = std::min(count, m_settings.max_particles - std::min(m_settings.max_particles, m_particles.size()));
  if (count == 0) return;
  // One allocation for the emitter's whole life, so that emitting never allocates per particle.
  if (m_particles.capacity() < m_settings.max_particles) m_particles.reserve(m_settings.max_particles);
  const Vec3 at = origin();
  const float scale = emission_scale();
  for (size_t i = 0; i < count; ++i) {
    Particle p;
    p.position = at + spread(m_settings.shape_extent) * scale;
    p.velocity = (m_settings.start_velocity + spread(m_settings.velocity_spread)) * scale;
    p.lifetime = m_settings.lifetime;
    p.scale = scale;
    p.size = m_settings.start_size * scale;
    p.color = m_settings.color;
    m_particles.push_back(p);
  }
}

void ParticleEmitter::age(Particle& p, float seconds) const {
  p.velocity = p.velocity + m_settings.gravity * (seconds * p.scale);
  p.position = p.position + p.velocity * seconds;
  // simulate removes expired particles first, so t stays below 1. With a lifetime of 1, a start
  // size of 2 and an end size of 0, age 0.25 gives 1.5 times the scale.
  const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
  const Settings& s = m_settings;
  if (s.end_size >= 0.0f) p.size = lerp(s.start_size, s.end_size, t) * p.scale;
  if (s.end_color) {
    const Color& a = s.color;
    const Color& b = *s.end_color;
    p.color = {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
  }
}

void ParticleEmitter::simulate(float seconds) {
  // Comes before the zero-time check, so a burst appears even on a frame in which no time passes.
  if (m_burst_due) {
    m_burst_due = false;
    emit(m_settings.burst);
  }
  if (seconds <= 0.0f) return;
  // Age first, so a particle lives exactly the frames that fall within its lifetime.
  std::erase_if(m_particles, [&](Particle& p) {
    p.age += seconds;
    if (p.age >= p.lifetime) return true;
    age(p, seconds);
    return false;
  });
  if (!m_emitting) return;
  // Carries the fraction over: at rate 10, a step of 0.25 s makes 2.5, so 2 are emitted and 0.5
  // stays; the next such step makes 3. Particles the limit turns away are not owed later.
  m_pending += static_cast<double>(std::max(0.0f, m_settings.rate)) * static_cast<double>(seconds);
  double whole = std::floor(m_pending);
  m_pending -= whole;
  emit(static_cast<size_t>(whole));
}

bool ParticleEmitter::needs_update() const {
  return m_burst_due || !m_particles.empty() || (m_emitting && m_settings.rate > 0.0f && m_settings.max_particles > 0);
}

void ParticleEmitter::on_update() { simulate(world().clock().delta_time()); }

} // namespace wb
