#include "host/layout_check.h"

#include "host/software_screen.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>

namespace wb::host {
namespace {

// The part of a picture's rectangle that its rim or lip takes, as fractions of its width and
// height (left, top, right, bottom): text must stay inside the face. Pictures not named here
// are faces to their edges.
struct Rim {
  float left, top, right, bottom;
};
Rim rim_of(const Image& image) {
  const std::string& name = image.picture().name();
  auto named = [&](const char* piece) { return name.find(piece) != std::string::npos; };
  if (named("panel_rounded")) return {18.0f / 512, 18.0f / 512, 18.0f / 512, 18.0f / 512};
  if (named("button_rounded")) return {4.0f / 384, 4.0f / 160, 4.0f / 384, 16.0f / 160};
  // A round face: the square inside the circle.
  if (named("button_round")) return {0.168f, 0.168f, 0.168f, 0.168f};
  if (named("toggle_track")) return {8.0f / 192, 8.0f / 96, 8.0f / 192, 8.0f / 96};
  return {0, 0, 0, 0};
}

struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};
Box box_of(const Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
Box inset(Box b, float d) { return {b.left + d, b.top + d, b.right - d, b.bottom - d}; }
bool overlap(const Box& a, const Box& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
bool holds(const Box& outer, const Box& inner, float slack) {
  return inner.left >= outer.left - slack && inner.top >= outer.top - slack && inner.right <= outer.right + slack &&
         inner.bottom <= outer.bottom + slack;
}
std::string text_of(const Box& b) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "x %.0f..%.0f, y %.0f..%.0f", double(b.left), double(b.right), double(b.top),
                double(b.bottom));
  return buffer;
}
std::string fixed(double v, int digits = 1) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};
// The linear light of an sRGB channel value, looked up: a check measures millions of pixels.
double channel_luminance(int c) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) {
      const double s = static_cast<double>(i) / 255.0;
      t[i] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table[static_cast<size_t>(std::clamp(c, 0, 255))];
}
double luminance(Rgb c) {
  return 0.2126 * channel_luminance(c.r) + 0.7152 * channel_luminance(c.g) + 0.0722 * channel_luminance(c.b);
}
double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
int distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

std::vector<Rgb> read_area(SDL_Surface& surface, const SDL_Rect& area) {
  std::vector<Rgb> out;
  out.reserve(static_cast<size_t>(area.w) * static_cast<size_t>(area.h));
  const auto* bytes = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::uint8_t* p = bytes + y * surface.pitch + x * 4;
      out.push_back({p[0], p[1], p[2]});
    }
  return out;
}

// A text as drawn: where its pixels are, and how they stand out from what lies behind them.
struct DrawnText {
  const Text* text = nullptr;
  const DrawCommand* command = nullptr;
  std::optional<Box> ink;
  // Not measured (where the text shows cut) when it stays at 0.
  double contrast = 0.0;
};

// Draws what lies beneath the text, then the text over it, inside the area the text may touch,
// and compares the two. The text's own pixels are those that came out in its colour; where
// none did (a thin or faded text), those it changed most.
DrawnText measure_text(SoftwareScreen& screen, std::span<const DrawCommand> commands, std::span<const SDL_Rect> bounds,
                       size_t index) {
  DrawnText out;
  Renderer& renderer = screen.renderer();
  SDL_Rect area = bounds[index];
  const SDL_Rect whole{0, 0, screen.width(), screen.height()};
  if (!SDL_IntersectRect(&area, &whole, &area)) return out;
  renderer.draw_area(commands.first(index), area, bounds);
  const std::vector<Rgb> beneath = read_area(screen.surface(), area);
  renderer.draw_area(commands.first(index + 1), area, bounds);
  const std::vector<Rgb> with = read_area(screen.surface(), area);

  const Color c = commands[index].color;
  const Rgb colour{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
  struct Changed {
    int change;
    double ratio;
    bool in_colour;
  };
  std::vector<Changed> changed;
  Box ink{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t i = 0; i < with.size(); ++i) {
    const int change = distance(with[i], beneath[i]);
    if (change <= 24) continue;
    const float x = float(area.x + int(i % size_t(area.w))), y = float(area.y + int(i / size_t(area.w)));
    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    changed.push_back({change, contrast(with[i], beneath[i]), distance(with[i], colour) <= 32});
  }
  if (changed.empty()) return out;
  out.ink = ink;
  // A text that a scrolling viewport cuts shows too few of its pixels to judge; it is judged where
  // it shows whole.
  if (const std::optional<Rect>& clip = commands[index].clip;
      clip && !holds(box_of(*clip), box_of(commands[index].rect), 0.5f))
    return out;
  std::vector<double> core;
  for (const Changed& p : changed)
    if (p.in_colour) core.push_back(p.ratio);
  if (core.size() < 4) {
    std::sort(changed.begin(), changed.end(), [](const Changed& a, const Changed& b) { return a.change > b.change; });
    for (size_t i = 0; i < std::max<size_t>(1, changed.size() / 4); ++i) core.push_back(changed[i].ratio);
  }
  std::nth_element(core.begin(), core.begin() + core.size() / 2, core.end());
  out.contrast = core[core.size() / 2];
  return out;
}

// A text as a fault names it: in quotes, on one line.
std::string quoted(const Text& text) {
  std::string out = "\"";
  for (char c : text.text()) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

bool under(const Object& o, const Object& root) { return &o == &root || root.is_ancestor_of(o); }

// The drawn picture nearest above the text whose rectangle holds the text's rectangle: the
// panel, button or pill the text belongs to.
const Image* panel_of(const Object& text, const std::set<const Graphic*>& drawn) {
  const Box own = box_of(screen_rect(text));
  for (const Object* o = text.parent(); o; o = o->parent()) {
    const Image* image = o->get_component<Image>();
    if (!image || !drawn.contains(image) || image->alpha() < 0.5f) continue;
    if (holds(box_of(screen_rect(*o)), own, 1.0f)) return image;
  }
  return nullptr;
}

Box face_of(const Image& image) {
  const Rect r = screen_rect(image.object());
  const Rim rim = rim_of(image);
  return {r.x + r.width * rim.left, r.y + r.height * rim.top, r.x + r.width * (1 - rim.right),
          r.y + r.height * (1 - rim.bottom)};
}

// A control under root that takes a tap where it is drawn, and the part of it that shows (less
// what a scrolling viewport hides).
struct Control {
  const Object* object = nullptr;
  Box shown;
};
std::vector<Control> controls_of(const Object& root, const std::vector<DrawCommand>& commands,
                                 const std::vector<const Graphic*>& sources) {
  std::vector<Control> out;
  for (size_t i = 0; i < sources.size(); ++i) {
    const Graphic* g = sources[i];
    const Object& o = g->object();
    if (!g->raycast_target() || !under(o, root)) continue;
    const Selectable* control = o.get_component<Selectable>();
    if (!control || !control->is_active_and_enabled()) continue;
    if (std::any_of(out.begin(), out.end(), [&](const Control& c) { return c.object == &o; })) continue;
    Box shown = box_of(screen_rect(o));
    if (const std::optional<Rect>& clip = commands[i].clip) {
      const Box c = box_of(*clip);
      shown = {std::max(shown.left, c.left), std::max(shown.top, c.top), std::min(shown.right, c.right),
               std::min(shown.bottom, c.bottom)};
    }
    out.push_back({&o, shown});
  }
  return out;
}

} // namespace

std::vector<std::string> check_layout(World& world, SoftwareScreen& screen, const Object& root,
                                      const LayoutRules& rules) {
  std::vector<DrawCommand> commands;
  std::vector<ParticleQuad> quads;
  std::vector<const Graphic*> sources;
  DrawList::build(world, commands, quads, &sources);
  const std::set<const Graphic*> drawn(sources.begin(), sources.end());
  std::vector<std::string> faults;
  auto fault = [&](const Object& o, const std::string& what) { faults.push_back(o.path() + ": " + what); };

  const Object* canvas_object = world.find("UICanvas");
  const Canvas* canvas = canvas_object ? canvas_object->get_component<Canvas>() : nullptr;
  const float scale = canvas ? canvas->scale_factor() : 1.0f;
  const float px_per_sp = rules.ppi / 160.0f;
  const float px_per_mm = rules.ppi / 25.4f;

  std::vector<SDL_Rect> bounds;
  bounds.reserve(commands.size());
  for (const DrawCommand& c : commands) bounds.push_back(screen.renderer().drawn_bounds(c));
  std::vector<DrawnText> texts;
  for (size_t i = 0; i < commands.size(); ++i) {
    const auto* text = dynamic_cast<const Text*>(sources[i]);
    if (!text || text->text().empty() || !under(text->object(), root)) continue;
    DrawnText t = measure_text(screen, commands, bounds, i);
    t.text = text;
    t.command = &commands[i];
    if (t.ink) texts.push_back(t);
  }
  const std::vector<Control> controls = controls_of(root, commands, sources);

  for (const DrawnText& t : texts) {
    const Object& o = t.text->object();
    const Box ink = *t.ink;
    const float units = t.command->font_size / scale;
    if (rules.text_sizes && rules.ppi > 0 && t.command->font_size / px_per_sp < k_min_text_sp - 0.05f)
      fault(o, "text " + fixed(static_cast<double>(t.command->font_size / px_per_sp)) + " sp, under " +
                   fixed(static_cast<double>(k_min_text_sp), 0) + " sp");
    const double wanted = static_cast<double>(units >= k_title_units ? k_title_contrast : k_body_contrast);
    if (t.contrast > 0.0 && t.contrast < wanted)
      fault(o, quoted(*t.text) + " contrast " + fixed(t.contrast, 2) + ":1 against what is behind it, under " +
                   fixed(wanted, 1) + ":1");
    const Image* panel = panel_of(o, drawn);
    const Box face = panel ? face_of(*panel) : Box{0, 0, float(screen.width()), float(screen.height())};
    // One pixel clear of the face's edge: a text that touches its frame is a fault too.
    if (!holds(inset(face, 1.0f), ink, 0.0f))
      fault(o, quoted(*t.text) + " drawn at " + text_of(ink) + " leaves " +
                   (panel ? "its panel " + panel->object().path() : std::string("the screen")) + " (face " +
                   text_of(face) + ")");
    for (const DrawnText& other : texts)
      if (&other != &t && &other.text->object() > &o && overlap(inset(ink, 1.0f), inset(*other.ink, 1.0f)))
        fault(o, quoted(*t.text) + " drawn at " + text_of(ink) + " overlaps the text " + other.text->object().path() +
                     " at " + text_of(*other.ink));
    const Box panel_box = panel ? box_of(screen_rect(panel->object())) : face;
    for (const Control& control : controls) {
      if (control.object->is_ancestor_of(o)) continue;
      const Box area = box_of(screen_rect(*control.object));
      // A control the text's whole panel lies on (a backdrop that closes the popup) is behind it.
      if (holds(area, panel_box, 0.5f)) continue;
      if (overlap(inset(ink, 1.0f), control.shown))
        fault(o, quoted(*t.text) + " drawn at " + text_of(ink) + " overlaps the control " + control.object->path() +
                     " at " + text_of(control.shown));
    }
  }

  if (rules.ppi > 0) {
    const float wanted = rules.child_screen ? k_child_control_mm : k_parent_control_mm;
    for (const Control& control : controls) {
      const Rect r = screen_rect(*control.object);
      const float w = r.width / px_per_mm, h = r.height / px_per_mm;
      if (std::min(w, h) < wanted - 0.05f)
        fault(*control.object, "control " + fixed(static_cast<double>(w)) + " x " + fixed(static_cast<double>(h)) +
                                   " mm, under " + fixed(static_cast<double>(wanted), 0) + " mm on a side");
    }
  }
  return faults;
}

} // namespace wb::host
