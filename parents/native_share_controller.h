#pragma once

#include "app/singleton.h"
#include "engine/core/registered.h"

// The sharing controller. For now it only takes its place among the one-instance controllers of
// the main scene, with the base creation step; sharing itself arrives with the parents' area.
class NativeShareController : public wb::Registered<NativeShareController, Singleton<NativeShareController>> {
public:
  static void bind(wb::ClassBinder<NativeShareController>&) {}
};
