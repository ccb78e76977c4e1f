#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

// The close button of a popup that has no screen component of its own yet: with input allowed,
// locks input for 0.5 seconds and closes the popup on top through the screen stack.
class PopupCloseButton : public wb::Registered<PopupCloseButton> {
public:
  static constexpr float k_lock = 0.5f;

  void OnCloseButtonClick(wb::Object* thisTransform);

  static void bind(wb::ClassBinder<PopupCloseButton>& c) {
    c.method("OnCloseButtonClick", &PopupCloseButton::OnCloseButtonClick);
  }
};
