#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"

// The play screen's frame. It knows nothing of words or cards: it loads the chosen play mode's
// template into itself ("Prefabs/GameMode/" + mode + "_Mode"), gives the signal to start play,
// destroys the mode when the screen is hidden, and lets the back key close the screen. Play modes
// learn what happens through the class-wide events, without holding the frame.
class GamePlayUI : public wb::Registered<GamePlayUI> {
public:
  // The single live frame; recorded on creation and never cleared (it reads as absent once its
  // object is gone).
  static inline wb::Ref<GamePlayUI> Instance;
  static inline wb::Event<> OnReplayClickedEvent;
  static inline wb::Event<> OnNextClickedEvent;
  static inline wb::Event<> onMusicChangeEvent;
  static inline wb::Event<> OnGameStartEvent;

  wb::Ref<wb::Object> currentGameMode;

  void StartGameMode();
  void StartGamePlay();
  // Leaves the play screen; with the child lock on it shows the slide-to-close instead, so that a
  // single tap never leaves.
  void OnCloseButtonClicked();
  // Whether the back key and the stack's back operation may close the play screen: always, except
  // with the child lock on, where only the slider's own close may (the back key then shows the
  // slide-to-close).
  bool OnBackButton();

  static void bind(wb::ClassBinder<GamePlayUI>& c);

protected:
  void on_create() override;
  void on_disable() override;

private:
  // Shows the slide-to-close control's hint; false when the frame has no such control.
  bool ShowSlideToClose();
};
