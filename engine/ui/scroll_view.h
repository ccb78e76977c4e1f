#pragma once

#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace wb {

// A viewport onto content taller than itself, moved up and down by a finger dragged anywhere on
// it (after the drag threshold, so that a tap on a control inside still taps). The content is a
// rectangle below the viewport's object, anchored at its top; its anchored y is how far it is
// scrolled, from 0 (its top at the viewport's top) to its height less the viewport's. Beside a
// RectMask, what lies outside the viewport is neither drawn nor hit. The viewport's object needs
// a drawn control that catches touches (a clear image will do) for drags between the controls.
class ScrollView : public Registered<ScrollView>, public PointerHandler {
public:
  ScrollView() = default;

  RectTransform* content() const { return m_content.get(); }
  void set_content(RectTransform* content) { m_content = content; }

  // In the content's units, 0 at the top.
  float scroll_position() const;
  void set_scroll_position(float y);
  float max_scroll() const;

  PointerKinds pointer_kinds() const override { return PointerKinds::drags(); }
  void on_drag(const PointerEvent& e) override;

  static void bind(ClassBinder<ScrollView>& c);

private:
  Ref<RectTransform> m_content;
};

} // namespace wb
