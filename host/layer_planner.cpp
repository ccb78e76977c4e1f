#include "host/layer_planner.h"

#include <algorithm>

namespace wb::host {

namespace {

std::span<const ParticleQuad> quads_of(const DrawCommand& c, std::span<const ParticleQuad> particles) {
  if (c.kind != DrawCommand::Kind::Particles || c.particle_first >= particles.size()) return {};
  return particles.subspan(c.particle_first, std::min(c.particle_count, particles.size() - c.particle_first));
}

} // namespace

void LayerPlanner::invalidate() {
  m_whole = true;
  m_layer_count = 0;
}

bool LayerPlanner::same(size_t i, const DrawCommand& c, std::span<const ParticleQuad> particles) const {
  if (i >= m_commands.size() || !(m_commands[i] == c)) return false;
  // Particles move while their command stays the same: their quads tell.
  if (c.kind != DrawCommand::Kind::Particles) return true;
  std::span<const ParticleQuad> now = quads_of(c, particles), before = quads_of(m_commands[i], m_particles);
  return std::equal(now.begin(), now.end(), before.begin(), before.end());
}

size_t LayerPlanner::stable_prefix(std::span<const DrawCommand> commands,
                                   std::span<const ParticleQuad> particles) const {
  size_t n = 0;
  while (n < commands.size() && same(n, commands[n], particles)) ++n;
  return n;
}

// Lists of one length are compared command by command. Where commands came or went, the ones
// past the change are compared from the end instead, so that a card put in below the others
// does not make every command over it dirty.
void LayerPlanner::mark_changed(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                                std::span<const SDL_Rect> bounds, size_t from) {
  const size_t now = commands.size(), before = m_commands.size();
  if (now == before) {
    for (size_t i = from; i < now; ++i) {
      if (same(i, commands[i], particles)) continue;
      m_plan.dirty.add(m_bounds[i]);
      m_plan.dirty.add(bounds[i]);
    }
    return;
  }
  size_t tail = 0;
  while (tail < now - from && tail < before - from && same(before - 1 - tail, commands[now - 1 - tail], particles))
    ++tail;
  for (size_t i = from; i < now - tail; ++i) m_plan.dirty.add(bounds[i]);
  for (size_t i = from; i < before - tail; ++i) m_plan.dirty.add(m_bounds[i]);
}

// A command that touches a dirty pixel is drawn again whole, so its own rectangle becomes dirty
// too; that may reach further commands, so this goes on until nothing more is reached.
void LayerPlanner::include_covered(std::span<const SDL_Rect> bounds) {
  for (bool grown = true; grown;) {
    grown = false;
    for (size_t i = m_plan.base; i < bounds.size(); ++i) {
      if (m_plan.included[i] || !m_plan.dirty.touches(bounds[i])) continue;
      m_plan.included[i] = 1;
      m_plan.dirty.add(bounds[i]);
      grown = true;
    }
  }
}

void LayerPlanner::remember(std::span<const DrawCommand> commands, std::span<const ParticleQuad> particles,
                            std::span<const SDL_Rect> bounds) {
  m_commands.assign(commands.begin(), commands.end());
  m_particles.assign(particles.begin(), particles.end());
  m_bounds.assign(bounds.begin(), bounds.end());
}

const LayerPlanner::Plan& LayerPlanner::plan(std::span<const DrawCommand> commands,
                                             std::span<const ParticleQuad> particles, std::span<const SDL_Rect> bounds,
                                             int screen_w, int screen_h) {
  if (screen_w != m_screen_w || screen_h != m_screen_h) invalidate();
  m_screen_w = screen_w;
  m_screen_h = screen_h;
  m_plan.dirty.reset(screen_w, screen_h);
  m_plan.whole = m_whole;
  m_plan.compose = 0;
  const size_t stable = m_whole ? 0 : stable_prefix(commands, particles);
  if (m_layer_count > stable) m_layer_count = 0;
  if (m_whole)
    m_plan.dirty.add({0, 0, screen_w, screen_h});
  else
    mark_changed(commands, particles, bounds, stable);
  m_plan.redraw = !m_plan.dirty.empty();
  if (!m_plan.redraw) return m_plan;
  if (!m_whole && stable > m_layer_count && stable == m_last_stable) {
    m_plan.compose = stable;
    m_layer_count = stable;
  }
  m_plan.base = m_layer_count;
  m_plan.included.assign(commands.size(), 0);
  include_covered(bounds);
  if (!m_plan.whole && static_cast<double>(m_plan.dirty.area()) > k_whole_share * screen_w * screen_h) {
    m_plan.whole = true;
    m_plan.dirty.reset(screen_w, screen_h);
    m_plan.dirty.add({0, 0, screen_w, screen_h});
    include_covered(bounds);
  }
  remember(commands, particles, bounds);
  m_last_stable = stable;
  m_whole = false;
  return m_plan;
}

} // namespace wb::host
