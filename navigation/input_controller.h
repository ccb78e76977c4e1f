#pragma once

#include "app/singleton.h"
#include "engine/core/event.h"
#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// The input gate: one class-wide flag that says whether presses count now, and a timer that
// locks them for a while. The most recent lock decides when input is allowed again. While input
// is allowed, a back-key press becomes OnBackButtonPressedEvent; while locked it is dropped.
class InputController : public wb::Registered<InputController, Singleton<InputController>> {
public:
  static bool canInput() { return _canInput; }
  static void DisableInputForDelay(float delay);
  static void DisableInput();
  static void EnableInput();

  static inline wb::Event<bool> OnBackButtonPressedEvent;

  static void bind(wb::ClassBinder<InputController>&) {}

  // The per-frame step only answers the back key, and a key always brings a frame of its own.
  bool needs_update() const override { return false; }

protected:
  void on_update() override;

private:
  static void StopTimedEnable();
  wb::Sequence EnableInputAfterDelay(float delay);

  static inline bool _canInput = true;
};
