#pragma once

#include "app/singleton.h"
#include "engine/core/registered.h"

// The screen-shape controller. For now it only takes its place among the one-instance
// controllers of the main scene. It has a creation step of its own (so the base step does not run:
// its object keeps its scene name and it is recorded when first asked for); measuring the screen's
// shape arrives with the screen-shape adaptation.
class ResolutionDetector : public wb::Registered<ResolutionDetector, Singleton<ResolutionDetector>> {
public:
  static void bind(wb::ClassBinder<ResolutionDetector>&) {}

protected:
  void on_create() override {}
};
