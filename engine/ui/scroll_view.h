#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace wb {

// A window onto content taller than itself, scrolled up and down by a finger or the mouse wheel.
// The window is the object's rectangle; the content is a rectangle inside it, anchored and pivoted
// at the window's top, as tall as what it holds (its owner sets that height). How far it is
// scrolled is the y of the content's anchored position: 0 shows its top, the content's height less
// the window's shows its bottom, and the view keeps it between the two, whoever moved it.
//
// A drag moves the content with the finger once it has gone the event system's drag threshold, so
// a tap on a control inside still taps it; each notch of the wheel moves it wheel_step() units.
// Two optional cue objects are shown while there is more beyond an edge: more_below() while content
// lies under the window's bottom, more_above() while it lies over its top.
//
// Put a RectMask beside it, so that the content shows and catches touches only inside the window,
// and an Image that catches touches, so that a drag between the content's controls reaches it.
class ScrollView : public Registered<ScrollView>, public PointerHandler {
public:
  static constexpr float k_default_wheel_step = 60.0f;

  ScrollView() = default;

  RectTransform* content() const { return m_content.get(); }
  void set_content(RectTransform* content) { m_content = content; }
  Object* more_below() const { return m_more_below.get(); }
  Object* more_above() const { return m_more_above.get(); }
  void set_more_below(Object* cue) { m_more_below = cue; }
  void set_more_above(Object* cue) { m_more_above = cue; }
  float wheel_step() const { return m_wheel_step; }
  void set_wheel_step(float units) { m_wheel_step = units; }

  // How far the content is scrolled, in the window's units, and the farthest it can be.
  float scrolled() const;
  float max_scroll() const;
  // Moves the content, kept in range, and shows the cues that then hold.
  void scroll_to(float units);
  void scroll_by(float units) { scroll_to(scrolled() + units); }

  PointerKinds pointer_kinds() const override { return PointerKinds::drags() | PointerKind::Scroll; }
  void on_drag(const PointerEvent& e) override;
  void on_scroll(const PointerEvent& e) override { scroll_by(e.scroll.y * m_wheel_step); }

  // Only while the content stands out of range or a cue shows the wrong thing.
  bool needs_update() const override;

  static void bind(ClassBinder<ScrollView>& c);

protected:
  void on_update() override;

private:
  void show_cues(float at, float max) const;
  bool cues_stale(float at, float max) const;
  float window_height() const;

  Ref<RectTransform> m_content;
  Ref<Object> m_more_below;
  Ref<Object> m_more_above;
  float m_wheel_step = k_default_wheel_step;
};

} // namespace wb
