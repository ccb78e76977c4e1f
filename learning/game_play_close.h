#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/slider.h"

// The play screen's slide-to-close control. Touching the slider dims the screen and shows a
// track, a close target and a hand sliding towards it; only the knob dragged all the way to the
// end (exactly 1) closes the play screen, and only while input is allowed, so a tap never does.
// Leaving the slider, ending a drag, showing the screen and pausing or resuming the app put it
// back to idle.
class GamePlayClose : public wb::Registered<GamePlayClose> {
public:
  static constexpr wb::Vec3 k_hand_rest{37.0f, 0.0f, 0.0f};
  static constexpr float k_hand_overshoot = 3.0f;
  static constexpr float k_hand_seconds = 1.5f;
  static constexpr const char* k_hand_tag = "HandAnim";
  // How long the hint shown by the close button or the back key (with the child lock on) stays
  // when the slider is not touched.
  static constexpr float k_shown_hint_seconds = 4.0f;

  wb::Ref<wb::Object> BlackBackground;
  wb::Ref<wb::Object> HandObj;
  wb::Ref<wb::Slider> slidermenu;

  // Each receives the slider's object, as the template binds them ("self").
  void OnPointerEnter(wb::Object* slider);
  void OnPointerExit(wb::Object* slider);
  void OnDragBegin(wb::Object* slider);
  void OnDRagingEnd(wb::Object* slider);
  void OnCloseSlider(wb::Object* slider);

  // Shows the hint as a touch on the slider does, for the close button and the back key while
  // the child lock is on; it goes back to idle after a while unless the slider is in use. False
  // without a slider.
  bool ShowHint();
  // True while the slider's own close runs the stack's back operation.
  static bool Closing() { return s_closing; }

  static void bind(wb::ClassBinder<GamePlayClose>& c);

protected:
  void on_enable() override;
  void on_pause(bool paused) override;

private:
  static inline bool s_closing = false;
  bool m_dragging = false;
  bool m_hint_shown = false;

  void ResetSlider();
  void HideHand();
  static void SetChildActive(wb::Object* slider, const char* name, bool active);
  static void SetActive(const wb::Ref<wb::Object>& target, bool active);
  static void SetValue(wb::Object* slider, float value);
};
