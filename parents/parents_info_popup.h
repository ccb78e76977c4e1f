#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

// A small popup of the settings page that only tells something; its close button closes it through
// the screen stack once the press has been seen.
class ParentsInfoPopup : public wb::Registered<ParentsInfoPopup> {
public:
  static constexpr float k_close_delay = 0.5f;

  void onCloseButtonPressed(wb::Object* pressed);
  void Close();

  static void bind(wb::ClassBinder<ParentsInfoPopup>& c);
};
