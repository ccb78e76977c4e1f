#pragma once

// A screen that decides whether the back key may leave it. The screen stack asks a screen's
// component through this and so knows nothing of the screens that sit above it.
class BackButtonAnswer {
public:
  virtual ~BackButtonAnswer() = default;
  virtual bool OnBackButton() const = 0;
};
