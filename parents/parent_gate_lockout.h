#pragma once

#include "app/singleton.h"
#include "engine/core/registered.h"

#include <cstdint>

// What keeps a child who mashes the parents' gate from opening it by chance. Random taps on the
// keypad get a right answer about once in a thousand tries, so the gate may not let them try
// fast. One wrong answer costs nothing (a parent mistypes), unless keys were pressed while it was
// being checked (a grown-up waits to see whether the gate opens; a child taps on). Every other
// wrong answer makes the gate wait: first k_first_pause seconds, twice as long each time after,
// up to k_longest_pause. A key pressed during the wait starts it again: a grown-up waits, a child
// who goes on tapping keeps it waiting. The record outlives each opening of the gate, so closing
// it and opening it again does not start afresh; a right answer does.
class ParentGateLockout : public wb::Registered<ParentGateLockout, Singleton<ParentGateLockout>> {
public:
  static constexpr std::int32_t k_free_wrong_answers = 1;
  static constexpr double k_first_pause = 10.0;
  static constexpr double k_longest_pause = 160.0;

  // Times are seconds of the real-time clock.
  bool IsPaused(double now) const { return now < pauseEndsAt; }
  double SecondsLeft(double now) const { return IsPaused(now) ? pauseEndsAt - now : 0.0; }
  // Records a wrong answer; returns the length of the wait it starts, 0 when it starts none.
  double OnWrongAnswer(double now, bool keysPressedWhileChecking);
  void OnRightAnswer();
  // A key pressed while the gate waits: the wait starts again from now, as long as before.
  void OnKeyDuringPause(double now);

  std::int32_t wrongAnswersInARow = 0;
  double pauseLength = 0.0;
  double pauseEndsAt = 0.0;

  static void bind(wb::ClassBinder<ParentGateLockout>& c);
};
