/*
 * Runs a popup window's opening and closing as two independent tweens, one on the backdrop's alpha
 * and one on the panel's local y, both lasting k_duration. Removal hangs on the panel's tween
 * alone, so closing without one takes the window away at once, even if a backdrop fade has just
 * begun.
 */
#include "navigation/window_transition.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

void WindowTransition::bind(wb::ClassBinder<WindowTransition>& c) {
  c.field("WindowContent", &WindowTransition::WindowContent);
  c.field("imgBlackBG", &WindowTransition::imgBlackBG);
  c.field("doAnimateOnSpawn", &WindowTransition::doAnimateOnSpawn);
  c.field("doAnimateOnDespawn", &WindowTransition::doAnimateOnDespawn);
  c.field("doShowOpacityOnSpawn", &WindowTransition::doShowOpacityOnSpawn);
  c.field("doShowOpacityOnDespawn", &WindowTransition::doShowOpacityOnDespawn);
  c.field("RemoveOnDespawn", &WindowTransition::RemoveOnDespawn);
  c.method("OnWindowSpawn", &WindowTransition::OnWindowSpawn);
  c.method("OnWindowDespawn", &WindowTransition::OnWindowDespawn);
}

void WindowTransition::OnWindowSpawn() {
  if (doShowOpacityOnSpawn) {
    if (wb::Image* backdrop = imgBlackBG.get()) wb::tween_alpha(*backdrop, k_backdrop_alpha, k_duration);
  }
  wb::Object* content = WindowContent.get();
  if (!doAnimateOnSpawn || !content) return;
  // Only y changes, so the panel keeps its x. From 1200 it falls to 0 in 0.4 s, an even 3000 units
  // a second.
  if (auto* rect = content->get_component<wb::RectTransform>())
    rect->set_anchored_position({rect->anchored_position().x, k_spawn_from_y});
  world().tweens().move_local_axis(*content, wb::Axis::Y, 0.0f, k_duration).ease(wb::Ease::Linear);
}

void WindowTransition::OnWindowDespawn() {
  if (doShowOpacityOnDespawn) {
    if (wb::Image* backdrop = imgBlackBG.get()) wb::tween_alpha(*backdrop, 0.0f, k_duration);
  }
  wb::Object* content = WindowContent.get();
  // A window without a panel to slide goes at once, rather than staying open for ever.
  if (!doAnimateOnDespawn || !content) {
    RemoveWindow();
    return;
  }
  // The window may be destroyed while the slide is running, so the callback holds a Ref and checks
  // it instead of capturing this.
  wb::Ref<WindowTransition> self = ref_as<WindowTransition>();
  world()
      .tweens()
      .move_local_axis(*content, wb::Axis::Y, k_despawn_to_y, k_duration)
      .ease(wb::Ease::Linear)
      .on_complete([self] {
        if (WindowTransition* window = self.get()) window->RemoveWindow();
      });
}

// A window that is merely deactivated keeps its panel where the slide ended, at y -1500;
// OnWindowSpawn brings it back only while doAnimateOnSpawn is set.
void WindowTransition::RemoveWindow() {
  if (RemoveOnDespawn)
    world().destroy(object());
  else
    object().set_active(false);
}
