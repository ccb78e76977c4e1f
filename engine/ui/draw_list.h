#pragma once

#include "engine/ui/draw_command.h"
#include "engine/ui/particle_quad.h"

#include <cstdint>
#include <vector>

namespace wb {

class Graphic;
class World;

// The user interface of a world as draw commands in drawing order (later ones on top), for the
// host's renderer, with the particles those commands draw. update() rebuilds the list and tells
// whether it differs from the last one, so that a host may skip redrawing an unchanged screen;
// revision() counts the changes. The list keeps its buffers from frame to frame, so a steady
// screen of particles rebuilds without allocating.
class DrawList {
public:
  bool update(World& world);

  const std::vector<DrawCommand>& commands() const { return m_commands; }
  const std::vector<ParticleQuad>& particles() const { return m_particles; }
  std::uint64_t revision() const { return m_revision; }

  // The commands of the world's interface as it stands, into commands and particles (both
  // emptied first, their capacity kept); with sources, the control each command draws, at the
  // same index.
  static void build(World& world, std::vector<DrawCommand>& commands, std::vector<ParticleQuad>& particles,
                    std::vector<const Graphic*>* sources = nullptr);
  // The same for callers that look at the commands only: particle commands count their quads but
  // the quads themselves are left out.
  static std::vector<DrawCommand> build(World& world);

private:
  std::vector<DrawCommand> m_commands;
  std::vector<ParticleQuad> m_particles;
  std::vector<DrawCommand> m_fresh_commands;
  std::vector<ParticleQuad> m_fresh_particles;
  std::uint64_t m_revision = 0;
};

} // namespace wb
