/*
 * Drives the word cards as a loop of named sequences. The start signal reads the child's choices
 * and leads to onNextObjectCalled, which refills the shuffled list when it runs out, or ends the
 * play, and starts DisplayObjects; that shows one card, speaks its word and calls
 * onNextObjectCalled again. A drag enters the same loop early. currentSpawnObject holds the card
 * on show and moveOutScreenSpawnObject the one leaving. on_start has to fill the word list before
 * the start signal comes, or no card is shown.
 */
#include "learning/common_words_mode.h"

#include "app/game_ui_controller.h"
#include "audio/audio_manager.h"
#include "audio/current_child_values.h"
#include "effects/common_animation_controller.h"
#include "effects/particle_spawner.h"
#include "learning/category_controller.h"
#include "learning/game_play_ui.h"
#include "learning/word_language.h"
#include "navigation/input_controller.h"
#include "profiles/word_report.h"

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

#include <cmath>

std::string CommonWords_Mode::PictureName(const std::string& categoryName, const std::string& word) {
  // The category is compared without regard to case, and only pictures take the prefix: "Ball" in
  // "Toys" asks for "Toys_Ball", while its sound is asked for as "Ball".
  return wb::to_lower_ascii(categoryName) == "toys" ? "Toys_" + word : word;
}

// The moments in spokenAt must rise and stay at or below shown, because DisplayObjects subtracts
// them to get its waits: the third option gives waits of 3, 5 and 4 seconds.
CommonWords_Mode::CardTiming CommonWords_Mode::CardTimingFor(std::int32_t levelOption) {
  switch (levelOption) {
  case 2: return {3.0f * k_card_wait, {k_card_wait}};
  case 3: return {4.0f * k_card_wait, {k_card_wait, 8.0f}};
  default: return {};
  }
}

std::int32_t CommonWords_Mode::PassLimitFor(std::int32_t learnTill) {
  switch (learnTill) {
  case 2: return 1;
  case 3: return 3;
  default: return 0;
  }
}

void CommonWords_Mode::bind(wb::ClassBinder<CommonWords_Mode>& c) {
  c.field("txtTitalDisplay", &CommonWords_Mode::txtTitalDisplay);
  c.field("ObjectDisplayContainer", &CommonWords_Mode::ObjectDisplayContainer);
  c.field("ObjectContainer", &CommonWords_Mode::ObjectContainer);
  c.field("praiseClip", &CommonWords_Mode::praiseClip);
  c.method("OnCloseButtonClick", &CommonWords_Mode::OnCloseButtonClick);
}

void CommonWords_Mode::on_enable() {
  GamePlayUI::OnGameStartEvent.subscribe(this, &CommonWords_Mode::OnGameStart);
  GamePlayUI::OnNextClickedEvent.subscribe(this, &CommonWords_Mode::OnNextButtonClicked);
  GamePlayUI::OnReplayClickedEvent.subscribe(this, &CommonWords_Mode::OnReplayButtonClicked);
  GamePlayUI::onMusicChangeEvent.subscribe(this, &CommonWords_Mode::onMusicChangeEvent);
}

void CommonWords_Mode::on_disable() {
  // The last whole seconds are counted before the mark is reset; the reset then makes
  // CountPlayTime do nothing until the next OnGameStart.
  CountPlayTime();
  playCountedUntil = -1.0;
  GamePlayUI::OnGameStartEvent.unsubscribe(this, &CommonWords_Mode::OnGameStart);
  GamePlayUI::OnNextClickedEvent.unsubscribe(this, &CommonWords_Mode::OnNextButtonClicked);
  GamePlayUI::OnReplayClickedEvent.unsubscribe(this, &CommonWords_Mode::OnReplayButtonClicked);
  GamePlayUI::onMusicChangeEvent.unsubscribe(this, &CommonWords_Mode::onMusicChangeEvent);
}

void CommonWords_Mode::on_start() {
  auto* source = object().get_component<wb::AudioSource>();
  thisAudioSource = source ? wb::Ref<wb::AudioSource>(source) : wb::Ref<wb::AudioSource>();
  CategoryController* catalogue = CategoryController::Instance();
  GameUIController* ui = GameUIController::Instance();
  if (!catalogue || !ui) return;
  currentCategoryName = catalogue->getCategoryNameFromId(ui->SelectCategogyId);
  currentLanguage = WordLanguage::CurrentChildLanguage();
  if (wb::Text* title = txtTitalDisplay.get())
    title->set_text(
        WordLanguage::OnOneLine(catalogue->GetCategoryNameInLanguage(currentCategoryName, currentLanguage)));
  lstGetTotalDisplayObject = catalogue->getCategoryDataFromName(currentCategoryName);
}

void CommonWords_Mode::onMusicChangeEvent() {
  GamePlayUI::onMusicChangeEvent.unsubscribe(this, &CommonWords_Mode::onMusicChangeEvent);
}

void CommonWords_Mode::OnGameStart() {
  ReadChildChoices();
  playCountedUntil = world().clock().unscaled_time();
  start_sequence("OnLoadData", OnLoadData());
}

void CommonWords_Mode::ReadChildChoices() {
  // Without a profile store every value reads as 1: the first options.
  cardTiming = CardTimingFor(CurrentChildValues::GetCurrentChildValueInt("ModeLevelOptions"));
  passLimit = PassLimitFor(CurrentChildValues::GetCurrentChildValueInt("ModeLearnTill"));
  // 0 is the on value here, as it is for "isVerbalPraise", so the 1 read without a profile store
  // leaves skipping off.
  skipAllowed = CurrentChildValues::GetCurrentChildValueInt("isEnableSkip") == 0;
  passesBegun = 0;
}

wb::Sequence CommonWords_Mode::OnLoadData() {
  co_await wb::wait_seconds(0.0001f);
  onNextObjectCalled();
}

// passesBegun counts passes started, not finished. With a limit of 1 and three words, the first
// call shuffles and makes it 1, the next two take the remaining cards, and the fourth finds the
// list empty, celebrates and ends the play.
void CommonWords_Mode::onNextObjectCalled() {
  if (lstDisplayObject.empty()) {
    // Every word of the pass has been seen: balloons over the play screen.
    if (passesBegun > 0 && !lstGetTotalDisplayObject.empty()) CelebratePass();
    // A category without words has no pass to end: it keeps showing its title as before.
    if (passLimit > 0 && passesBegun >= passLimit && !lstGetTotalDisplayObject.empty()) {
      stop_sequence("DisplayObjects");
      start_sequence("EndOfPlay", EndOfPlay());
      return;
    }
    std::vector<std::string> pass = lstGetTotalDisplayObject;
    lstDisplayObject = std::move(Shuffle(pass));
    ++passesBegun;
  }
  // Called from inside the running card sequence too: the engine ends that one once it has
  // suspended, so exactly one card sequence runs.
  stop_sequence("DisplayObjects");
  start_sequence("DisplayObjects", DisplayObjects());
}

void CommonWords_Mode::on_begin_drag(const wb::PointerEvent& e) {
  m_drag_from = e.position;
  m_drag_skipped = false;
}

// One drag skips one card, once it has gone far enough sideways; the card then tumbles away as at
// the end of its time, and its word, if not yet spoken, is not.
void CommonWords_Mode::on_drag(const wb::PointerEvent& e) {
  if (!skipAllowed || m_drag_skipped || !currentSpawnObject || !InputController::canInput()) return;
  // Only the sideways distance from the start of the drag counts, either way: from x 200 to 150 is
  // 50 and does nothing, to 135 is 65 and skips.
  if (std::fabs(e.position.x - m_drag_from.x) < k_skip_distance) return;
  m_drag_skipped = true;
  InputController::DisableInputForDelay(k_press_lock);
  stop_sequence("PlayClip");
  onNextObjectCalled();
}

void CommonWords_Mode::CelebratePass() {
  GamePlayUI* play = GamePlayUI::Instance.get();
  ParticleSpawner::Celebrate(play ? &play->object() : object().parent());
  // Like the words, the praise is spoken whatever the sound switch (for clicks) says.
  if (CurrentChildValues::GetCurrentChildValueInt("isVerbalPraise") == 0)
    if (wb::AudioSource* source = thisAudioSource.get()) source->play_one_shot(praiseClip);
}

wb::Sequence CommonWords_Mode::DisplayObjects() {
  // The old card is handed over before BuildCard makes the new one, so both exist at once and the
  // new one can appear beneath.
  if (currentSpawnObject) {
    moveOutScreenSpawnObject = currentSpawnObject;
    currentSpawnObject = {};
  }
  // A category without words shows no card.
  if (lstDisplayObject.empty()) co_return;
  const std::string word(wb::trim(lstDisplayObject.front()));
  lstDisplayObject.erase(lstDisplayObject.begin());

  CategoryController* catalogue = CategoryController::Instance();
  // A family's own voice for the word, where it has one, in every language; the language's own otherwise.
  currentPlayClip = catalogue ? catalogue->GetFamilySound(word) : std::nullopt;
  if (!currentPlayClip && catalogue) currentPlayClip = catalogue->GetWordSound(word, currentLanguage);
  wb::Object* card = BuildCard(word);
  // Without a card the timing runs on and the word is still spoken, but it is counted neither as
  // seen nor as heard.
  if (card) {
    card->set_active(true);
    currentSpawnObject = card->ref();
    CountSeen(word);
  }
  if (moveOutScreenSpawnObject) moveOutScreenAnimation();

  // Every option speaks the word first at 3 s, and the first option's card goes at 6 s: the one
  // 3-second wait serves both.
  const CardTiming timing = cardTiming;
  // at is the time since the card came up, and each wait covers only what is left to the next
  // moment: the second option waits 3 seconds, speaks, then waits 9 - 3 = 6.
  float at = 0.0f;
  for (float speak : timing.spokenAt) {
    if (speak - at == k_card_wait)
      co_await PointThree;
    else
      co_await wb::wait_seconds(speak - at);
    start_sequence("PlayClip", PlayClip(currentPlayClip, 0.0f));
    at = speak;
  }
  if (timing.shown - at == k_card_wait)
    co_await PointThree;
  else
    co_await wb::wait_seconds(timing.shown - at);
  // This must stay the last step: it starts the next card's sequence and has this one stopped.
  onNextObjectCalled();
}

wb::Sequence CommonWords_Mode::EndOfPlay() {
  if (!InputController::canInput()) co_await wb::wait_until([] { return InputController::canInput(); });
  if (GamePlayUI* play = GamePlayUI::Instance.get()) play->OnCloseButtonClicked();
}

wb::Object* CommonWords_Mode::BuildCard(const std::string& word) {
  wb::Object* original = ObjectContainer.get();
  wb::Object* container = ObjectDisplayContainer.get();
  if (!original || !container) return nullptr;
  wb::Object& card = world().instantiate(*original, container);
  // The object keeps the English word as its name even when the label is translated; PlayClip
  // reads it back for the report.
  card.set_name(word);
  // Beneath the outgoing card.
  card.set_as_first_sibling();
  if (auto* rect = card.get_component<wb::RectTransform>()) {
    rect->set_anchored_position({vectorZero.x, vectorZero.y});
  }
  card.transform().set_local_scale(vectorOne);

  CategoryController* catalogue = CategoryController::Instance();
  if (wb::Object* label = card.find_child("txt_ObjectName"))
    if (auto* text = label->get_component<wb::Text>())
      text->set_text(catalogue ? catalogue->GetWordInLanguage(word, currentLanguage) : word);
  const std::string article = catalogue ? catalogue->GetWordArticle(word, currentLanguage) : std::string();
  if (wb::Object* label = card.find_child("txt_Article")) {
    if (auto* text = label->get_component<wb::Text>()) text->set_text(article);
    label->set_active(!article.empty());
  }
  // Each card is a new copy, so a word without an article keeps the template's picture size and
  // place and nothing has to be set back.
  if (!article.empty())
    if (wb::Object* image_object = card.find_child("ObjectImage"))
      if (auto* rect = image_object->get_component<wb::RectTransform>()) {
        rect->set_size_delta({k_article_picture_size, k_article_picture_size});
        rect->set_anchored_position({0.0f, k_article_picture_y});
      }

  const std::string picture_name = PictureName(currentCategoryName, word);
  std::optional<wb::Picture> picture = catalogue ? catalogue->GetFamilyPicture(word) : std::nullopt;
  if (!picture && catalogue) picture = catalogue->GetSpriteFromSpriteName(picture_name);
  if (picture)
    if (wb::Object* image_object = card.find_child("ObjectImage"))
      if (auto* image = image_object->get_component<wb::Image>()) image->set_picture(std::move(*picture));
  return &card;
}

// The clip is taken by value because the sequence can suspend, and currentPlayClip may hold the
// next word's sound by then.
wb::Sequence CommonWords_Mode::PlayClip(std::optional<wb::SoundClip> CurrentClip, float Delay) {
  if (!CurrentClip) co_return;
  if (Delay != 0.0f) co_await wb::wait_seconds(Delay);
  // Spoken whatever the sound switch says: that switch is for click sounds.
  wb::AudioSource* source = thisAudioSource.get();
  if (!source) co_return;
  source->play_one_shot(*CurrentClip);
  if (wb::Object* card = currentSpawnObject.get()) {
    // A card can be spoken twice, so the old watch is stopped first; two waiting together would
    // count one ending twice.
    stop_sequence("WatchHeard");
    start_sequence("WatchHeard", WatchHeard(card->ref(), card->name()));
  }
}

wb::Sequence CommonWords_Mode::WatchHeard(wb::Ref<wb::Object> card, std::string word) {
  // Words are the only sounds of this source.
  co_await wb::wait_until([this] {
    const wb::AudioSource* source = thisAudioSource.get();
    return !source || source->one_shots_playing() == 0;
  });
  // A word that outlasts its card, or whose card was dragged away, is not counted. The test of
  // card keeps two empty references from passing as equal.
  if (card && currentSpawnObject.get() == card.get()) WordReport::CountHeard(currentCategoryName, word);
}

void CommonWords_Mode::CountSeen(const std::string& word) {
  CountPlayTime();
  // The total covers the shipped categories only, as the family's is not in lstCategoriesDetails,
  // and a word listed in two categories counts twice.
  size_t words = 0;
  if (CategoryController* catalogue = CategoryController::Instance())
    for (const CategoryController::CategoriesDetails& category : catalogue->lstCategoriesDetails)
      words += catalogue->getCategoryDataFromName(category.Name).size();
  WordReport::CountSeen(currentCategoryName, word, words);
}

void CommonWords_Mode::CountPlayTime() {
  if (playCountedUntil < 0.0) return;
  // Whole seconds only; the fraction waits for the next count, so nothing is lost to rounding.
  const double whole = std::floor(world().clock().unscaled_time() - playCountedUntil);
  if (whole < 1.0) return;
  WordReport::AddPlay(whole);
  // The mark moves by the seconds reported, not to the present: from 10.0 to 16.7 reports 6 and
  // leaves it at 16.0, with 0.7 for next time.
  playCountedUntil += whole;
}

// The card leaves in two stages, a half-second drop and then a 1.5-second turn, shrink and slide
// run together. The callbacks hold references instead of pointers, as the card or this mode may be
// destroyed in those two seconds.
void CommonWords_Mode::moveOutScreenAnimation() {
  wb::Object* card = moveOutScreenSpawnObject.get();
  auto* rect = card ? card->get_component<wb::RectTransform>() : nullptr;
  if (!rect) return;
  // No ease is named: every step takes the tween service's default.
  wb::tween_anchored_position_axis(*rect, wb::Axis::Y, k_drop_y, k_drop_seconds)
      .on_complete([card_ref = card->ref(), mode = ref_as<CommonWords_Mode>()] {
        wb::Object* outgoing = card_ref.get();
        auto* outgoing_rect = outgoing ? outgoing->get_component<wb::RectTransform>() : nullptr;
        if (!outgoing_rect) return;
        wb::TweenService& tweens = outgoing->world().tweens();
        // One whole clockwise turn, 0 to -360: the full difference, not the shortest way.
        tweens.rotate_local(*outgoing, k_tumble_turn, k_tumble_seconds).rotate_mode(wb::RotateMode::Beyond360);
        tweens.scale(*outgoing, k_tumble_scale, k_tumble_seconds);
        // Only the slide reports its end, and that destroys the card, so the turn and the shrink
        // must not last longer.
        wb::tween_anchored_position(*outgoing_rect, k_tumble_to, k_tumble_seconds).on_complete([card_ref, mode] {
          if (CommonWords_Mode* self = mode.get()) self->EndMoveOut(card_ref);
        });
      });
}

void CommonWords_Mode::EndMoveOut(wb::Ref<wb::Object> card) {
  wb::Object* outgoing = card.get();
  // Leaving takes two seconds but a skip can follow after half a second, so the member may already
  // name a newer card and is cleared only when it still names this one.
  if (moveOutScreenSpawnObject.get() == outgoing) moveOutScreenSpawnObject = {};
  if (outgoing) world().destroy(*outgoing);
}

void CommonWords_Mode::OnCloseButtonClick(wb::Object* thisTransform) {
  // The input test has to come before the lock below, which would make it fail. The card sequence
  // is stopped so that no next card comes up after the press.
  if (!InputController::canInput()) return;
  stop_sequence("DisplayObjects");
  InputController::DisableInputForDelay(k_press_lock);
  if (auto* audio = AudioManager::Instance()) audio->PlayButtonClickSound();
  if (auto* animations = CommonAnimationController::Instance()) animations->Object_Scale_Animation(thisTransform);
  if (GamePlayUI* play = GamePlayUI::Instance.get()) play->OnCloseButtonClicked();
}
