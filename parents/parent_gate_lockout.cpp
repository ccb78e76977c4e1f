/*
 * Counts wrong answers in a row and, past the free ones, sets a growing pause, which a key pressed
 * during it starts over.
 */
#include "parents/parent_gate_lockout.h"

#include <algorithm>
#include <cmath>

void ParentGateLockout::bind(wb::ClassBinder<ParentGateLockout>& /*c*/) {}

double ParentGateLockout::OnWrongAnswer(double now, bool keysPressedWhileChecking) {
  ++wrongAnswersInARow;
  if (keysPressedWhileChecking) wrongAnswersInARow = std::max(wrongAnswersInARow, k_free_wrong_answers + 1);
  const std::int32_t waits = wrongAnswersInARow - k_free_wrong_answers;
  if (waits <= 0) return 0.0;
  // First, second and third waits last 1, 2 and 4 times k_first_pause, up to k_longest_pause.
  pauseLength = std::min(k_longest_pause, k_first_pause * std::pow(2.0, std::min(waits - 1, 30)));
  pauseEndsAt = now + pauseLength;
  return pauseLength;
}

void ParentGateLockout::OnRightAnswer() {
  wrongAnswersInARow = 0;
  pauseLength = 0.0;
  pauseEndsAt = 0.0;
}

void ParentGateLockout::OnKeyDuringPause(double now) {
  if (IsPaused(now)) pauseEndsAt = now + pauseLength;
}
