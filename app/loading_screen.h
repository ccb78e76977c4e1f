#pragma once

#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// The first scene's only job: load the main scene in its place, with no progress display.
class LoadingScreen : public wb::Registered<LoadingScreen> {
public:
  static void bind(wb::ClassBinder<LoadingScreen>&) {}

protected:
  void on_start() override;

private:
  wb::Sequence LoadMainScene();
};
