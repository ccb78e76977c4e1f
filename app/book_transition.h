#pragma once

// The book shown while the home screen and the play screen change places. GameUIController starts
// it on the scene's book object through this, so that the shared services know nothing of the
// screens that implement it.
class BookTransition {
public:
  virtual ~BookTransition() = default;
  // isGamePlayOpen true leads into play, false back to the home screen; openAutimatically runs the
  // transition at once.
  virtual void CloseBook(bool openAutimatically, bool isGamePlayOpen) = 0;
};
