#pragma once

#include "engine/core/registered.h"
#include "engine/time/sequence.h"

// The book shown over the screen while the home screen and the play screen change places. Its
// drawing layer (the Canvas on the book's object) is on only while a transition runs. On the way
// into play it also loads the play mode and gives the signal to start; on the way back it covers
// the return home and hands input back at its end.
class Book_Animation : public wb::Registered<Book_Animation> {
public:
  static constexpr float k_load_mode_at = 0.2f;
  static constexpr float k_start_play_after_load = 0.1f;
  static constexpr float k_back_home_cover = 1.0f;
  static constexpr float k_hide_after = 0.3f;
  static constexpr float k_back_home_lock = 0.5f;

  bool isStartGamePlay = false;

  void CloseBook(bool openAutimatically, bool isGamePlayOpen);

  // Whether the book's layer is on (tests and the debug log read it).
  bool IsShown() const;

  static void bind(wb::ClassBinder<Book_Animation>& c);

protected:
  void on_create() override;

private:
  wb::Sequence OpenBook();
  wb::Sequence HideBook();
  void SetShown(bool shown);
};
