#pragma once

#include "engine/core/math.h"
#include "engine/core/registered.h"

namespace wb {

// A drawing layer of the user interface. Everything below the object draws through it, and
// switching the component off (set_enabled(false)) hides and disables all of it for touches while
// the objects stay active.
//
// A root canvas (no canvas above it) maps the interface onto the screen: its rectangle is the
// screen divided by the scale factor of a CanvasScaler beside it (1 without one), centred on the
// screen, and it keeps its object's transform there. A canvas inside another one is a layer of the
// parent's rectangle tree; with override_sorting it draws, and catches touches, in the order of
// its sorting order among all layers instead of in scene order.
class Canvas : public Registered<Canvas> {
public:
  Canvas() = default;

  bool is_root() const;
  // The root canvas this one belongs to (itself when root).
  const Canvas& root() const;

  // Screen pixels per canvas unit, as the root canvas's scaler sets them.
  float scale_factor() const;
  // In canvas units: the screen's size divided by the scale for a root canvas, the own rectangle's
  // size for a nested one.
  Vec2 size() const;
  Vec2 screen_size() const;

  // Root canvases always sort among themselves; a nested canvas only with override sorting.
  bool override_sorting() const { return m_override_sorting; }
  void set_override_sorting(bool on) { m_override_sorting = on; }
  int sorting_order() const { return m_sorting_order; }
  void set_sorting_order(int order) { m_sorting_order = order; }

  // Root canvases: places the object on the screen (its pivot at the screen's centre, scaled).
  void sync_transform() const;

  static void bind(ClassBinder<Canvas>& c);

protected:
  void on_enable() override { sync_transform(); }

private:
  bool m_override_sorting = false;
  int m_sorting_order = 0;
};

} // namespace wb
