#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

namespace wb {
class Image;
}

// The open and close animation of a popup window: the backdrop fades and the panel drops in from
// above, or slides out below. Panels are anchored at their window's centre, so the panel's local
// position and its anchored position agree.
class WindowTransition : public wb::Registered<WindowTransition> {
public:
  static constexpr float k_duration = 0.4f;
  static constexpr float k_backdrop_alpha = 0.75f;
  static constexpr float k_spawn_from_y = 1200.0f;
  static constexpr float k_despawn_to_y = -1500.0f;

  wb::Ref<wb::Object> WindowContent;
  wb::Ref<wb::Image> imgBlackBG;
  bool doAnimateOnSpawn = true;
  bool doAnimateOnDespawn = false;
  bool doShowOpacityOnSpawn = true;
  bool doShowOpacityOnDespawn = true;
  bool RemoveOnDespawn = true;

  void OnWindowSpawn();
  void OnWindowDespawn();

  static void bind(wb::ClassBinder<WindowTransition>& c);

private:
  void RemoveWindow();
};
