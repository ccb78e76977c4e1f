/*
 * Turns the drawn controls of a world into screen-space commands and detects when the result has
 * changed. build() walks the controls in the order ui_drawn_controls gives, makes at most one
 * command for each according to its concrete type, then puts the clip, the greying and the source
 * entry on that command. Particle commands point into a quad buffer shared by all emitters, so
 * commands and quads are only meaningful together, from the same build. update() builds into a
 * spare pair of buffers and swaps it in only when it differs from the current pair.
 */
#include "engine/ui/draw_list.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/particle_emitter.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_query.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
bool same_picture(const Picture& a, const Picture& b) {
  return a.shared_bytes() == b.shared_bytes() && a.name() == b.name();
}

// The control's rectangle on the screen before rotation, its pivot, turn and mirroring.
DrawCommand placed(const Graphic& g) {
  const Object& o = g.object();
  const Transform& t = o.transform();
  Rect local = ui_layout::local_rect(o);
  Vec3 scale = t.world_scale();
  Vec3 at = t.world_position();
  Vec2 pivot = ui_layout::world_to_screen(o.world(), {at.x, at.y});
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  DrawCommand c;
  // Unmirrored, the rectangle's top edge (highest y in layout space) is the smallest screen y.
  float left = scale.x >= 0.0f ? local.x : -(local.x + local.width);
  // Mirroring negates the span about the pivot, so the old bottom edge becomes the top. With y
  // -20, height 50, scale 2 and the pivot at screen y 300, the rectangle starts at 300 - 30 * 2 =
  // 240; at scale -2 it starts at 300 - 20 * 2 = 260. The height is 100 both times.
  float top = scale.y >= 0.0f ? local.y + local.height : -local.y;
  c.rect = {pivot.x + left * sx, pivot.y - top * sy, local.width * sx, local.height * sy};
  c.pivot = pivot;
  c.rotation = t.world_rotation().z;
  c.flip_x = scale.x < 0.0f;
  c.flip_y = scale.y < 0.0f;
  c.color = g.color();
  return c;
}

DrawCommand image_command(const Image& image) {
  DrawCommand c = placed(image);
  c.kind = DrawCommand::Kind::Image;
  c.picture = image.picture();
  c.fill_amount = image.fill_amount();
  c.preserve_aspect = image.preserve_aspect();
  return c;
}

DrawCommand text_command(const Text& text) {
  DrawCommand c = placed(text);
  // Text sizes follow the vertical scale alone. Its sign is dropped because flip_y already carries
  // the mirroring.
  float scale = std::fabs(text.object().transform().world_scale().y);
  c.kind = DrawCommand::Kind::Text;
  c.text = text.text();
  c.font = text.font();
  c.font_size = static_cast<float>(text.font_size()) * scale;
  c.alignment = text.alignment();
  c.outline = text.outline();
  c.outline_color = text.outline_color();
  c.outline_width = text.outline_width() * scale;
  c.caret = text.caret();
  // A size of 0 would mean no best fit, hence the floor: a minimum of 10 at scale 0.05 gives 0.5
  // and is raised to 1.
  if (text.best_fit()) c.fit_min_size = std::max(1.0f, static_cast<float>(text.min_font_size()) * scale);
  return c;
}

// A control that is not interactable is drawn, with everything on it, halfway to a mid grey and
// at little more than half its opacity, so that it reads as out of use at a glance.
Color greyed(Color c) {
  // A white channel becomes 1 + (0.62 - 1) * 0.55 = 0.791, a black one 0.341, and full alpha 0.55.
  constexpr float k_grey = 0.62f, k_mix = 0.55f, k_opacity = 0.55f;
  return {c.r + (k_grey - c.r) * k_mix, c.g + (k_grey - c.g) * k_mix, c.b + (k_grey - c.b) * k_mix, c.a * k_opacity};
}
void grey_out(DrawCommand& c) {
  c.color = greyed(c.color);
  c.outline_color = greyed(c.outline_color);
}

// World space is screen pixels with y up (see ui_layout), so a particle's size needs no change.
void append_particles(const ParticleRenderer& renderer, std::vector<DrawCommand>& out,
                      std::vector<ParticleQuad>& quads) {
  const ParticleEmitter* emitter = renderer.emitter();
  // With no command added, build() skips the control and sources gets no entry for it either.
  if (!emitter || emitter->particle_count() == 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Particles;
  c.color = renderer.color();
  c.picture = renderer.picture();
  // Must be read before the quads are appended. Emitters of 30 and 20 particles get the ranges [0,
  // 30) and [30, 50).
  c.particle_first = quads.size();
  c.particle_count = emitter->particle_count();
  const World& world = renderer.object().world();
  for (const ParticleEmitter::Particle& p : emitter->particles())
    quads.push_back({ui_layout::world_to_screen(world, {p.position.x, p.position.y}), p.size, p.color});
  out.push_back(std::move(c));
}
} // namespace

// Compares every field exactly, without a tolerance. A field added to DrawCommand has to be added
// here too, or update() would report an unchanged screen when only that field differs.
bool DrawCommand::operator==(const DrawCommand& o) const {
  return kind == o.kind && rect == o.rect && pivot == o.pivot && rotation == o.rotation && flip_x == o.flip_x &&
         flip_y == o.flip_y && color == o.color && clip == o.clip && same_picture(picture, o.picture) &&
         fill_amount == o.fill_amount && preserve_aspect == o.preserve_aspect && text == o.text && font == o.font &&
         font_size == o.font_size && alignment == o.alignment && outline == o.outline &&
         outline_color == o.outline_color && outline_width == o.outline_width && caret == o.caret &&
         fit_min_size == o.fit_min_size && particle_first == o.particle_first && particle_count == o.particle_count;
}

void DrawList::build(World& world, std::vector<DrawCommand>& out, std::vector<ParticleQuad>& quads,
                     std::vector<const Graphic*>* sources) {
  out.clear();
  quads.clear();
  if (sources) sources->clear();
  for (const DrawnGraphic& drawn : ui_drawn_controls(world)) {
    size_t before = out.size();
    if (const auto* image = dynamic_cast<const Image*>(drawn.graphic))
      out.push_back(image_command(*image));
    else if (const auto* text = dynamic_cast<const Text*>(drawn.graphic))
      out.push_back(text_command(*text));
    else if (const auto* particles = dynamic_cast<const ParticleRenderer*>(drawn.graphic))
      append_particles(*particles, out, quads);
    // A control that added nothing must not reach the lines below: back() would be the previous
    // control's command, or nothing at all, and sources would lose step with the commands.
    if (out.size() == before) continue;
    out.back().clip = drawn.clip;
    if (drawn.disabled) grey_out(out.back());
    if (sources) sources->push_back(drawn.graphic);
  }
}

std::vector<DrawCommand> DrawList::build(World& world) {
  std::vector<DrawCommand> out;
  std::vector<ParticleQuad> quads;
  build(world, out, quads);
  return out;
}

bool DrawList::update(World& world) {
  build(world, m_fresh_commands, m_fresh_particles);
  // The quads are compared as well because particles can move while their command, which holds
  // only a range, stays equal. On a match the current buffers and the revision are left untouched.
  if (m_fresh_commands == m_commands && m_fresh_particles == m_particles) return false;
  // Swapping keeps both pairs of buffers, so the next rebuild reuses the older one's capacity.
  m_commands.swap(m_fresh_commands);
  m_particles.swap(m_fresh_particles);
  ++m_revision;
  return true;
}

} // namespace wb
