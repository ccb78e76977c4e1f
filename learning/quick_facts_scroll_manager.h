#pragma once

#include "engine/assets/picture.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/ui/pointer_handler.h"

#include <cstdint>

// A carousel of equally wide pages with page dots, placed on the strip that holds the pages side
// by side: page k is on show when the strip's anchored x is -727 k. It advances one page every
// 5 seconds from 3 seconds after its first frame, slides back to the first page after the last,
// and follows a finger's swipe to the next or the previous page. A page move takes 0.7 seconds
// (the slide back 0.5); the dots follow when it has ended. One drag makes one swipe: a swipe locks
// input for a second, and no drag counts for 0.8 seconds after a page move began.
class QuickFactsScrollManager : public wb::Registered<QuickFactsScrollManager>, public wb::PointerHandler {
public:
  static constexpr float k_page_step = 727.0f;
  static constexpr float k_first_swipe_delay = 3.0f;
  static constexpr float k_auto_step_delay = 5.0f;
  static constexpr float k_move_seconds = 0.7f;
  static constexpr float k_rewind_seconds = 0.5f;
  static constexpr float k_dots_delay = 0.7f;
  static constexpr float k_drag_pause = 0.8f;
  static constexpr float k_swipe_lock = 1.0f;

  wb::Ref<wb::Object> circlePanel;
  wb::Picture circleEnable;
  wb::Picture circleDisable;
  bool directionChangedThroughSwipe = false;
  bool IsAnimationStarted = true;
  std::int32_t direction = 1;
  std::int32_t circleEnableCount = 0;
  wb::Vec2 touchDownPos{};

  void CallSwiping();
  void OnSwipe(std::int32_t SwipeDirection);
  void StartAnimation();
  void animComp();
  void resetAnimBool();

  wb::PointerKinds pointer_kinds() const override { return wb::PointerKind::BeginDrag | wb::PointerKind::Drag; }
  void on_begin_drag(const wb::PointerEvent& e) override;
  void on_drag(const wb::PointerEvent& e) override;

  static void bind(wb::ClassBinder<QuickFactsScrollManager>& c);

protected:
  void on_start() override;
  // A carousel whose drawing layer (or one above it) is switched off stands still; when it shows
  // again it starts afresh from its first page, as when it first appeared.
  void on_update() override;

private:
  bool IsShown() const;
  void Begin();
  void Halt();

  bool m_shown = false;
  // The direction a drag's movement asks for, or 0 for none.
  std::int32_t SwipeDirectionOf(float dx) const;
  std::int32_t DotCount() const;
  float StripX() const;
  void MoveStripTo(float x, float seconds);
};
