#pragma once

#include "engine/core/registered.h"

// The play screen's frame. For now it only answers the screen stack: the back key and the
// stack's back operation may always close the play screen.
class GamePlayUI : public wb::Registered<GamePlayUI> {
public:
  bool OnBackButton() const { return true; }

  static void bind(wb::ClassBinder<GamePlayUI>&) {}
};
