#include "host/sample_words.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"

namespace wb::host {

namespace {
constexpr float k_bounce_scale = 1.12f;
constexpr float k_bounce_seconds = 0.12f;
} // namespace

void SampleWords::add_card(Object& card, std::string word, SoundClip sound) {
  size_t index = m_cards.size();
  m_cards.push_back({card.ref(), std::move(word), std::move(sound)});
  // The buttons may outlive this component by a frame when the scene ends: reach it by handle.
  if (auto* button = card.get_component<Button>())
    button->on_click().subscribe([self = ref_as<SampleWords>(), index] {
      if (SampleWords* s = self.get()) s->say(index);
    });
}

void SampleWords::set_voice(AudioSource& voice) {
  m_voice = voice.ref_as<AudioSource>();
}

void SampleWords::set_speak_button(Object& button) {
  m_speak_button = button.ref();
  if (auto* b = button.get_component<Button>())
    b->on_click().subscribe([self = ref_as<SampleWords>()] {
      if (SampleWords* s = self.get()) s->say_next();
    });
}

void SampleWords::on_start() {
  if (!m_intro.empty()) Platform::video_player().play_fullscreen(m_intro);
}

void SampleWords::say(size_t card) {
  if (card >= m_cards.size()) return;
  Card& c = m_cards[card];
  m_next = (card + 1) % m_cards.size();
  if (AudioSource* voice = m_voice.get(); voice && c.sound.is_valid())
    voice->play_one_shot(c.sound);
  else
    log_info("sample: no sound for '{}'", c.word);
  if (Object* o = c.object.get()) bounce(*o);
}

void SampleWords::say_next() {
  if (m_cards.empty()) return;
  if (Object* b = m_speak_button.get()) bounce(*b);
  say(m_next);
}

// Grows and shrinks back once; a bounce that starts while another runs takes over from it.
void SampleWords::bounce(Object& object) {
  world().tweens().kill(object);
  object.transform().set_local_scale(Vec3::one());
  world()
      .tweens()
      .scale(object, {k_bounce_scale, k_bounce_scale, 1.0f}, k_bounce_seconds)
      .loops(2, LoopType::Yoyo);
}

} // namespace wb::host
