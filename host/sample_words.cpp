/*
 * Fills the word cards from the content bundles and then answers taps by speaking and bouncing.
 * on_create() walks the children of `cards` and builds m_cards, which the say methods index
 * afterwards. Both a tapped card and the speak button end in say_card(), which also moves m_next,
 * so the two share one running order.
 */
#include "host/sample_words.h"

#include "engine/assets/content_bundle.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace wb::host {

namespace {
constexpr float k_bounce_scale = 1.12f;
constexpr float k_bounce_seconds = 0.12f;

// The bundle, or an invalid one that yields nothing once the log has said why.
ContentBundle opened(const std::filesystem::path& file) {
  Result<ContentBundle> bundle = ContentBundle::open(file);
  if (bundle) return bundle.take();
  log_error("sample: bundle {}", bundle.error().text());
  return ContentBundle();
}
} // namespace

void SampleWords::bind(ClassBinder<SampleWords>& c) {
  c.field("voice", &SampleWords::voice);
  c.field("cards", &SampleWords::cards);
  c.field("speakButton", &SampleWords::speakButton);
  c.field("intro", &SampleWords::intro);
  c.method("say", &SampleWords::say);
  c.method("sayNext", &SampleWords::sayNext);
}

void SampleWords::on_create() {
  std::filesystem::path content = Platform::directories().content_directory();
  ContentBundle pictures = opened(content / "common_images");
  ContentBundle sounds = opened(content / "common_sounds");
  // Without a row the loop does not run and m_cards stays empty, which sayNext() checks for.
  Object* row = cards.get();
  for (size_t i = 0; row && i < row->child_count(); ++i) {
    Object& card = *row->child(i);
    Object* label = card.find_child("Word");
    Text* text = label ? label->get_component<Text>() : nullptr;
    // A child with no "Word" text names no word, so it never becomes a card.
    if (!text) continue;
    Card c{card.ref(), text->text(), {}};
    Object* picture = card.find_child("Picture");
    Image* image = picture ? picture->get_component<Image>() : nullptr;
    if (auto p = pictures.load_picture(c.word + ".png"); !p) {
      log_warning("sample: no picture for '{}': {}", c.word, p.error().text());
    } else if (image) {
      image->set_picture(p.take());
      // White leaves the picture's own colours untinted, whatever colour the empty card had.
      image->set_color({1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (auto s = sounds.load_sound(c.word))
      c.sound = s.take();
    else
      log_warning("sample: no sound for '{}': {}", c.word, s.error().text());
    // Kept even when its picture or sound is missing: the card can still be tapped and bounced.
    m_cards.push_back(std::move(c));
  }
}

void SampleWords::on_start() {
  if (!intro.empty()) Platform::video_player().play_fullscreen(Platform::directories().content_directory() / intro);
}

void SampleWords::say(Object* card) {
  for (size_t i = 0; i < m_cards.size(); ++i)
    if (m_cards[i].object.get() == card) say_card(i);
}

void SampleWords::sayNext() {
  // Also keeps say_card() from indexing an empty list and dividing by its size of zero.
  if (m_cards.empty()) return;
  if (Object* b = speakButton.get()) bounce(*b);
  say_card(m_next);
}

void SampleWords::say_card(size_t index) {
  Card& c = m_cards[index];
  // The turn goes on from whichever card spoke last: of three cards, tapping index 1 makes 2 next,
  // and after 2 comes 0.
  m_next = (index + 1) % m_cards.size();
  if (AudioSource* v = voice.get(); v && c.sound.is_valid()) v->play_one_shot(c.sound);
  if (Object* o = c.object.get()) bounce(*o);
}

// Grows and shrinks back once; a bounce that starts while another runs takes over from it.
void SampleWords::bounce(Object& object) {
  world().tweens().kill(object);
  // A killed bounce may stop part way, say at 1.07. Starting from there, the yoyo would return to
  // 1.07 and leave the object enlarged.
  object.transform().set_local_scale(Vec3::one());
  world().tweens().scale(object, {k_bounce_scale, k_bounce_scale, 1.0f}, k_bounce_seconds).loops(2, LoopType::Yoyo);
}

} // namespace wb::host
