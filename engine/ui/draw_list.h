#pragma once

#include "engine/ui/draw_command.h"

#include <cstdint>
#include <vector>

namespace wb {

class World;

// The user interface of a world as draw commands in drawing order (later ones on top), for the
// host's renderer. update() rebuilds the list and tells whether it differs from the last one, so
// that a host may skip redrawing an unchanged screen; revision() counts the changes.
class DrawList {
public:
  bool update(World& world);

  const std::vector<DrawCommand>& commands() const { return m_commands; }
  std::uint64_t revision() const { return m_revision; }

  // The commands of the world's interface as it stands.
  static std::vector<DrawCommand> build(World& world);

private:
  std::vector<DrawCommand> m_commands;
  std::uint64_t m_revision = 0;
};

} // namespace wb
