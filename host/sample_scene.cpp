/*
 * Builds a small word-card screen in code, object by object, under one canvas root. The content
 * bundles are opened first and lent to add_card() for each word, which loads that word's picture
 * and sound and hands the finished card to the SampleWords component on the root. That component
 * is also given the voice, the intro video and the speak button, so the objects made here are what
 * it works on later.
 */
#include "host/sample_scene.h"

#include "engine/assets/content_bundle.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/font_library.h"
#include "host/sample_words.h"
#include "host/ui_builder.h"

#include <array>

namespace wb::host {

namespace {

constexpr std::array k_words = {"Baby", "Cookie", "Star"};
// Centres fall at (0 - 1) * 340 = -340, then 0 and 340. Cards 300 wide leave gaps of 40 and span
// 980 of the row's 1000.
constexpr float k_card_spacing = 340.0f;

// Maps channels of 0 to 255 onto 0 to 1, fully opaque: 240 becomes about 0.94. Nothing is clamped.
Color rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          1.0f};
}

// Images ignore touches unless asked, so that only a card's panel and the speak button catch them.
// The returned reference lets a caller turn the aspect ratio back on for pictures that must not be
// stretched.
Image& image(Object& o, Picture picture, Color color, bool catches_touches = false) {
  auto& i = o.add_component<Image>();
  i.set_picture(std::move(picture));
  i.set_color(color);
  i.set_preserve_aspect(false);
  i.set_raycast_target(catches_touches);
  return i;
}

// Never a touch target: a label lies over a card or button, which has to get the touch itself.
Text& text(Object& o, std::string words, std::string_view font, int size, Color color) {
  auto& t = o.add_component<Text>();
  t.set_text(std::move(words));
  t.set_font(std::string(font));
  t.set_font_size(size);
  t.set_color(color);
  t.set_alignment(Text::Alignment::MiddleCenter);
  t.set_raycast_target(false);
  return t;
}

void add_card(Engine& engine, Object& cards, SampleWords& words, const char* word, float x,
              const ContentBundle& pictures, const ContentBundle& sounds) {
  World& world = engine.world();
  Object& card = add_rect(world, cards, std::string("Card_") + word, {x, 0.0f}, {300.0f, 350.0f});
  image(card, engine.resources().load_picture("ui/panel_rounded"), rgb(255, 255, 255), true);
  card.add_component<Button>();
  // The picture spans -75 to 155 about the card's centre and the word below it -165 to -85, which
  // leaves 10 between them, inside the card's -175 to 175.
  Object& picture = add_rect(world, card, "Picture", {0.0f, 40.0f}, {230.0f, 230.0f});
  Image& p = image(picture, pictures.load_picture(std::string(word) + ".png").value_or(Picture{}),
                   rgb(255, 255, 255));
  p.set_preserve_aspect(true);
  // A picture that failed to load leaves a pale grey square, which stays visible on the white
  // panel.
  if (!p.picture().is_valid()) p.set_color(rgb(236, 236, 236));
  Object& label = add_rect(world, card, "Word", {0.0f, -125.0f}, {280.0f, 80.0f});
  text(label, word, FontLibrary::k_words, 60, rgb(60, 60, 90));
  std::optional<SoundClip> sound = sounds.load_sound(word);
  if (!sound) log_warning("sample: no sound '{}' in '{}'", word, sounds.path().string());
  // A card without a sound is still handed over, with an empty clip.
  words.add_card(card, word, sound.value_or(SoundClip{}));
}

} // namespace

void build_sample_scene(Engine& engine, const std::filesystem::path& content_dir) {
  World& world = engine.world();
  ContentBundle pictures = ContentBundle::open(content_dir / "common_images");
  ContentBundle sounds = ContentBundle::open(content_dir / "common_sounds");

  Object& root = world.create_object("SampleScene");
  root.add_component<RectTransform>();
  root.add_component<Canvas>();
  root.add_component<CanvasScaler>().set_match_width_or_height(0.5f);

  Object& background = add_stretched(world, root, "Background");
  image(background, engine.resources().load_picture("ui/white"), rgb(255, 240, 200));

  Object& title = add_rect(world, root, "Title", {0.0f, 250.0f}, {900.0f, 100.0f});
  text(title, "Wordbloom", FontLibrary::k_ui, 64, rgb(232, 96, 76));

  Object& voice = world.create_object("Voice", &root);
  auto& source = voice.add_component<AudioSource>();
  auto& words = root.add_component<SampleWords>();
  words.set_voice(source);
  words.set_intro(content_dir / "title-intro.mp4");

  // The row spans -170 to 190, between the title, which ends at 200, and the speak button, which
  // starts at -197.
  Object& cards = add_rect(world, root, "Cards", {0.0f, 10.0f}, {1000.0f, 360.0f});
  for (size_t i = 0; i < k_words.size(); ++i)
    add_card(engine, cards, words, k_words[i], (static_cast<float>(i) - 1.0f) * k_card_spacing, pictures,
             sounds);

  Object& speak = add_rect(world, root, "btnSpeak", {0.0f, -245.0f}, {360.0f, 96.0f});
  image(speak, engine.resources().load_picture("ui/button_rounded"), rgb(88, 186, 120), true);
  speak.add_component<Button>();
  Object& icon = add_rect(world, speak, "Icon", {-125.0f, 0.0f}, {64.0f, 64.0f});
  image(icon, engine.resources().load_picture("ui/icons/icon_speaker"), rgb(255, 255, 255))
      .set_preserve_aspect(true);
  Object& label = add_rect(world, speak, "Text", {30.0f, 0.0f}, {260.0f, 80.0f});
  text(label, "Say a word", FontLibrary::k_ui, 40, rgb(255, 255, 255));
  words.set_speak_button(speak);
}

} // namespace wb::host
