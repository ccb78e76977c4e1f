/*
 * Moves a strip of pages by timers and drags and keeps a row of dots in step. CallSwiping and
 * on_drag both go through OnSwipe to StartAnimation, which moves the strip, then schedules
 * animComp for the dots and itself for the next advance. circleEnableCount is the page index;
 * direction is the next step, which animComp settles after a move. The strip's children are the
 * pages and circlePanel's the dots, so their counts must match. Halt cancels pending calls by
 * name, so a new timer belongs in its list.
 */
#include "learning/quick_facts_scroll_manager.h"

#include "navigation/input_controller.h"

#include "engine/assets/resource_types.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

void QuickFactsScrollManager::bind(wb::ClassBinder<QuickFactsScrollManager>& c) {
  c.field("circlePanel", &QuickFactsScrollManager::circlePanel);
  c.field("circleEnable", &QuickFactsScrollManager::circleEnable);
  c.field("circleDisable", &QuickFactsScrollManager::circleDisable);
  c.method("CallSwiping", &QuickFactsScrollManager::CallSwiping);
  c.method("OnSwipe", &QuickFactsScrollManager::OnSwipe);
  c.method("StartAnimation", &QuickFactsScrollManager::StartAnimation);
  c.method("animComp", &QuickFactsScrollManager::animComp);
  c.method("resetAnimBool", &QuickFactsScrollManager::resetAnimBool);
}

void QuickFactsScrollManager::on_start() {
  // Recorded here so that the first on_update sees no change and does not restart the timer.
  m_shown = IsShown();
  if (m_shown) Begin();
}

void QuickFactsScrollManager::on_update() {
  const bool shown = IsShown();
  if (shown == m_shown) return;
  m_shown = shown;
  Halt();
  if (shown) Begin();
}

bool QuickFactsScrollManager::IsShown() const {
  // The walk starts at the object itself; one disabled canvas on the way up hides the strip, even
  // if nearer ones are enabled.
  for (const wb::Object* o = &object(); o; o = o->parent())
    if (const auto* layer = o->get_component<wb::Canvas>(); layer && !layer->enabled()) return false;
  return true;
}

void QuickFactsScrollManager::Begin() {
  invoke("CallSwiping", k_first_swipe_delay, [this] { CallSwiping(); });
}

// Back to the first page at once, with the state of a fresh carousel and nothing pending.
void QuickFactsScrollManager::Halt() {
  for (const char* call : {"CallSwiping", "StartAnimation", "animComp", "resetAnimBool"}) cancel_invoke(call);
  if (auto* strip = object().get_component<wb::RectTransform>()) {
    // The tween is killed before x is set, or it would pull the strip away from 0 again.
    world().tweens().kill(*strip);
    wb::Vec2 at = strip->anchored_position();
    strip->set_anchored_position({0.0f, at.y});
  }
  directionChangedThroughSwipe = false;
  IsAnimationStarted = true;
  direction = 1;
  circleEnableCount = 0;
  animComp();
}

void QuickFactsScrollManager::CallSwiping() { OnSwipe(1); }

void QuickFactsScrollManager::on_begin_drag(const wb::PointerEvent& e) {
  if (!InputController::canInput() || !IsAnimationStarted) return;
  touchDownPos = e.position;
}

void QuickFactsScrollManager::on_drag(const wb::PointerEvent& e) {
  if (!InputController::canInput() || !IsAnimationStarted) return;
  const std::int32_t swipe = SwipeDirectionOf(e.position.x - touchDownPos.x);
  if (swipe == 0) return;
  InputController::DisableInputForDelay(k_swipe_lock);
  OnSwipe(swipe);
}

std::int32_t QuickFactsScrollManager::SwipeDirectionOf(float dx) const {
  if (dx > 0.0f && circleEnableCount > 0) return -1;
  if (dx >= 0.0f) return 0; // no movement, or rightward on the first page
  const auto pages = static_cast<std::int32_t>(object().child_count());
  // With 4 pages, index 2 gives 1 and index 3 gives 0. The count must be signed: with no pages,
  // pages - 2 is -2 and the result is 0, where an unsigned value would wrap.
  return circleEnableCount > pages - 2 ? 0 : 1;
}

void QuickFactsScrollManager::OnSwipe(std::int32_t SwipeDirection) {
  // Returns before the cancels, so a refused swipe leaves the automatic advance pending.
  if (SwipeDirection == -1 && StripX() == 0.0f) return;
  cancel_invoke("StartAnimation");
  // The first automatic advance is only the carousel's start: once a swipe has moved it, it would
  // come within the 5 seconds that a swipe gives, and start from the middle of a page move.
  cancel_invoke("CallSwiping");
  if (SwipeDirection != direction) directionChangedThroughSwipe = true;
  direction = SwipeDirection;
  StartAnimation();
}

void QuickFactsScrollManager::StartAnimation() {
  // Despite the name, false means a move is under way and drags are ignored. The 0.8 seconds
  // outlast animComp's 0.7, so the next drag finds direction settled.
  IsAnimationStarted = false;
  invoke("resetAnimBool", k_drag_pause, [this] { resetAnimBool(); });
  const float x = StripX();
  if (direction == 1) {
    // The index has no upper check here: animComp must have turned direction to -1 on the last
    // page before the next automatic step.
    ++circleEnableCount;
    MoveStripTo(x - k_page_step, k_move_seconds);
  } else if (circleEnableCount == DotCount() - 1) {
    // With 4 dots, index 3 and direction -1 send the strip back to index 0 rather than to 2.
    direction = 1;
    circleEnableCount = 0;
    MoveStripTo(0.0f, k_rewind_seconds);
  } else {
    --circleEnableCount;
    MoveStripTo(x + k_page_step, k_move_seconds);
  }
  invoke("animComp", k_dots_delay, [this] { animComp(); });
  invoke("StartAnimation", k_auto_step_delay, [this] { StartAnimation(); });
}

void QuickFactsScrollManager::animComp() {
  if (wb::Object* panel = circlePanel.get()) {
    for (size_t i = 0; i < panel->child_count(); ++i) {
      auto* dot = panel->child(i)->get_component<wb::Image>();
      if (!dot) continue;
      dot->set_picture(static_cast<std::int32_t>(i) == circleEnableCount ? circleEnable : circleDisable);
    }
  }
  if (directionChangedThroughSwipe) {
    // With 4 dots, a swipe back from index 2 to 1 left direction at -1; the flip makes the next
    // automatic step go forward to 2.
    directionChangedThroughSwipe = false;
    direction = -direction;
  }
  if (direction == 1 && circleEnableCount == DotCount() - 1)
    direction = -1;
  else if (direction == -1 && circleEnableCount == 0)
    direction = 1;
}

void QuickFactsScrollManager::resetAnimBool() { IsAnimationStarted = true; }

std::int32_t QuickFactsScrollManager::DotCount() const {
  const wb::Object* panel = circlePanel.get();
  return panel ? static_cast<std::int32_t>(panel->child_count()) : 0;
}

float QuickFactsScrollManager::StripX() const {
  const auto* strip = object().get_component<wb::RectTransform>();
  return strip ? strip->anchored_position().x : 0.0f;
}

void QuickFactsScrollManager::MoveStripTo(float x, float seconds) {
  auto* strip = object().get_component<wb::RectTransform>();
  if (!strip) return;
  wb::tween_anchored_position_axis(*strip, wb::Axis::X, x, seconds).ease(wb::Ease::Linear);
}
