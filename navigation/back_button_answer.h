#pragma once

#include "app/installed_calls.h"

#include <functional>

// Whether the back key may leave a screen. The screen's component installs its answer for its
// object; the screen stack asks through here and so knows nothing of the screens above it.
class BackButtonAnswer {
public:
  using Answer = std::function<bool()>;

  static void Install(wb::Component& screen, Answer answer) { s_answers.Install(screen, std::move(answer)); }
  // The answer installed for screen; true, as every other screen answers, when none is.
  static bool Ask(const wb::Object& screen) {
    const Answer* answer = s_answers.Find(screen);
    return !answer || (*answer)();
  }

private:
  static inline InstalledCalls<Answer> s_answers;
};
