#pragma once

#include "engine/assets/sound_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wb {
class AudioSource;
class Object;
} // namespace wb

namespace wb::host {

// The sample screen's behaviour: the intro video first, then tapping a word card says its word and bounces
// the card; the "Say a word" button says the next word in turn and bounces the button and that card. It lets
// the window, the renderer, the sound and the touches be seen working before the app's own
// screens exist.
class SampleWords : public Component {
public:
  struct Card {
    Ref<Object> object;
    std::string word;
    SoundClip sound;
  };

  void add_card(Object& card, std::string word, SoundClip sound);
  void set_voice(AudioSource& voice);
  void set_speak_button(Object& button);
  // The video played full-screen on the first frame, before the cards are shown.
  void set_intro(std::filesystem::path video) { m_intro = std::move(video); }

  // Says card i's word and bounces it.
  void say(size_t card);
  // Says the next word in turn.
  void say_next();

  std::string_view class_name() const override { return "SampleWords"; }

protected:
  void on_start() override;

private:
  void bounce(Object& object);

  std::vector<Card> m_cards;
  Ref<AudioSource> m_voice;
  Ref<Object> m_speak_button;
  size_t m_next = 0;
  std::filesystem::path m_intro;
};

} // namespace wb::host
