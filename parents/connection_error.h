#pragma once

#include "engine/core/object.h"
#include "engine/core/registered.h"

// The popup that tells the user an action needs an internet connection. It does nothing when it
// opens; its close button closes it through the screen stack once the press has been seen.
class ConnectionError : public wb::Registered<ConnectionError> {
public:
  static constexpr float k_close_delay = 0.5f;

  void onCloseButtonPressed(wb::Object* pressed);
  void Close();

  static void bind(wb::ClassBinder<ConnectionError>& c);
};
