#pragma once

#include "app/installed_calls.h"

#include <functional>

// The book shown while the home screen and the play screen change places. The book's component
// installs its transition for its object; GameUIController starts it through here, so that the
// shared services know nothing of the screens that implement it.
class BookTransition {
public:
  // isGamePlayOpen true leads into play, false back to the home screen; openAutimatically runs the
  // transition at once.
  using Close = std::function<void(bool openAutimatically, bool isGamePlayOpen)>;

  static void Install(wb::Component& book, Close close) { s_books.Install(book, std::move(close)); }
  // False when no living component installed a transition for book.
  static bool CloseBook(const wb::Object& book, bool openAutimatically, bool isGamePlayOpen) {
    const Close* close = s_books.Find(book);
    if (close) (*close)(openAutimatically, isGamePlayOpen);
    return close != nullptr;
  }

private:
  static inline InstalledCalls<Close> s_books;
};
