#pragma once

#include "engine/assets/sound_clip.h"
#include "engine/core/registered.h"

#include <string>
#include <vector>

namespace wb {
class AudioSource;
class Object;
} // namespace wb

namespace wb::host {

// The sample screen's behaviour (resources/Scenes/Sample.xml): the intro video first; then each
// card under `cards` shows the picture of the word its "Word" text names, from the content
// bundles, and tapping it says the word and bounces the card; `sayNext` says the next word in
// turn and bounces the speak button too. It lets the window, the renderer, the sound and the
// touches be seen working before the app's own screens exist.
class SampleWords : public Registered<SampleWords> {
public:
  Ref<AudioSource> voice;
  Ref<Object> cards;
  Ref<Object> speakButton;
  // A video in the content directory, played on the first frame.
  std::string intro;

  void say(Object* card);
  void sayNext();

  static void bind(ClassBinder<SampleWords>& c);

protected:
  void on_create() override;
  void on_start() override;

private:
  struct Card {
    Ref<Object> object;
    std::string word;
    SoundClip sound;
  };

  void say_card(size_t index);
  void bounce(Object& object);

  std::vector<Card> m_cards;
  size_t m_next = 0;
};

} // namespace wb::host
