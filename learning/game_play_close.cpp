/*
 * Runs the slider through its handlers and through ShowHint, which imitates a touch.
 * OnPointerEnter shows the backdrop, track and target and starts the hand's tween; OnPointerExit,
 * OnDRagingEnd and ResetSlider take them away again. m_hint_shown tells a hint raised by ShowHint
 * from a real touch, and the timer named HideShownHint ends it. OnCloseSlider holds s_closing
 * during the stack's back operation, where GamePlayUI::OnBackButton reads it through Closing().
 */
#include "learning/game_play_close.h"

#include "audio/audio_manager.h"
#include "navigation/input_controller.h"
#include "navigation/stack_manager.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

void GamePlayClose::bind(wb::ClassBinder<GamePlayClose>& c) {
  c.field("slidermenu", &GamePlayClose::slidermenu);
  c.method("OnPointerEnter", &GamePlayClose::OnPointerEnter);
  c.method("OnPointerExit", &GamePlayClose::OnPointerExit);
  c.method("OnDragBegin", &GamePlayClose::OnDragBegin);
  c.method("OnDRagingEnd", &GamePlayClose::OnDRagingEnd);
  c.method("OnCloseSlider", &GamePlayClose::OnCloseSlider);
}

void GamePlayClose::on_enable() {
  wb::Object* background = object().find_child("BlackBackGround");
  wb::Object* hand = object().find_child("Slider/HandImage");
  BlackBackground = background ? background->ref() : wb::Ref<wb::Object>();
  HandObj = hand ? hand->ref() : wb::Ref<wb::Object>();
  // Must follow both lookups, because the reset hides the backdrop and the hand through these
  // references.
  ResetSlider();
}

void GamePlayClose::on_pause(bool) {
  // A knob left half-way never survives a return to the app.
  if (object().active_in_hierarchy()) ResetSlider();
}

void GamePlayClose::SetActive(const wb::Ref<wb::Object>& target, bool active) {
  if (wb::Object* o = target.get()) o->set_active(active);
}

void GamePlayClose::SetChildActive(wb::Object* slider, const char* name, bool active) {
  if (!slider) return;
  if (wb::Object* child = slider->find_child(name)) child->set_active(active);
}

void GamePlayClose::SetValue(wb::Object* slider, float value) {
  if (!slider) return;
  if (auto* control = slider->get_component<wb::Slider>()) control->set_value(value);
}

// The hand hidden at its rest place.
void GamePlayClose::HideHand() {
  wb::Object* hand = HandObj.get();
  if (!hand) return;
  hand->set_active(false);
  if (auto* rect = hand->get_component<wb::RectTransform>())
    rect->set_anchored_position_3d(k_hand_rest);
  else
    hand->transform().set_local_position(k_hand_rest);
}

void GamePlayClose::ResetSlider() {
  // The timer and both flags are cleared before the slider check, so an old hint cannot fire later
  // even when slidermenu is empty.
  cancel_invoke("HideShownHint");
  m_hint_shown = false;
  m_dragging = false;
  wb::Slider* slider = slidermenu.get();
  if (!slider) return;
  slider->set_value(0.0f);
  SetActive(BlackBackground, false);
  SetChildActive(&slider->object(), "Background", false);
  SetChildActive(&slider->object(), "CloseTargetImage", false);
  // The tween goes first; left running, it would move the hand off the rest place that HideHand
  // sets.
  if (wb::Object* hand = HandObj.get()) world().tweens().kill(*hand);
  HideHand();
}

void GamePlayClose::OnPointerEnter(wb::Object* slider) {
  if (m_hint_shown) {
    // The touch takes over the hint that the close button showed: one hand's motion, not two.
    m_hint_shown = false;
    cancel_invoke("HideShownHint");
    world().tweens().kill_tag(k_hand_tag);
  }
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  wb::Object* hand = HandObj.get();
  wb::Object* target = slider ? slider->find_child("CloseTargetImage") : nullptr;
  if (hand) {
    hand->set_active(true);
    if (target) {
      // Three units past the target in world space: a target at x 10 sends the hand to 13.
      const float end = target->transform().world_position().x + k_hand_overshoot;
      world().tweens().move_world_axis(*hand, wb::Axis::X, end, k_hand_seconds).loops(-1).tag(k_hand_tag);
    }
  }
  SetChildActive(slider, "Background", true);
  SetChildActive(slider, "CloseTargetImage", true);
  SetActive(BlackBackground, true);
}

void GamePlayClose::OnPointerExit(wb::Object* slider) {
  if (wb::Object* hand = HandObj.get()) hand->set_active(false);
  world().tweens().kill_tag(k_hand_tag);
  HideHand();
  SetValue(slider, 0.0f);
  SetActive(BlackBackground, false);
  SetChildActive(slider, "Background", false);
  SetChildActive(slider, "CloseTargetImage", false);
}

void GamePlayClose::OnDragBegin(wb::Object*) {
  m_dragging = true;
  // The hand's tween keeps running on the hidden hand until the pointer leaves.
  HideHand();
}

void GamePlayClose::OnDRagingEnd(wb::Object* slider) {
  m_dragging = false;
  SetValue(slider, 0.0f);
  SetActive(BlackBackground, false);
  SetChildActive(slider, "Background", false);
  SetChildActive(slider, "CloseTargetImage", false);
  SetActive(HandObj, false);
}

void GamePlayClose::OnCloseSlider(wb::Object* slider) {
  auto* control = slider ? slider->get_component<wb::Slider>() : nullptr;
  // The comparison is exact: with the knob at 0.99 the method returns here.
  if (!control || control->value() != 1.0f || !InputController::canInput()) return;
  struct ClosingScope {
    // Without this flag OnBackButton would refuse the slider's own close under the child lock and
    // show the hint again. The destructor clears it on leaving the function, also when an
    // exception passes through.
    ClosingScope() { s_closing = true; }
    ~ClosingScope() { s_closing = false; }
  } closing;
  if (StackManager* stack = StackManager::Instance()) stack->OnBackButtonPressed(true);
  SetActive(BlackBackground, false);
}

bool GamePlayClose::ShowHint() {
  wb::Slider* slider = slidermenu.get();
  if (!slider) return false;
  OnPointerEnter(&slider->object());
  // Set after OnPointerEnter, which clears it. A second call while the hint is up finds the flag
  // there, stops the old timer and tween, and starts the four seconds anew.
  m_hint_shown = true;
  invoke("HideShownHint", k_shown_hint_seconds, [this] {
    m_hint_shown = false;
    // The slider is fetched again because it may be gone when the timer fires; a drag in progress
    // keeps its track and target.
    if (!m_dragging && slidermenu.get()) OnPointerExit(&slidermenu.get()->object());
  });
  return true;
}
