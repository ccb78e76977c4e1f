#pragma once

#include "engine/assets/sound_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/platform/platform.h"
#include "engine/platform/random.h"
#include "engine/time/sequence.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The word cards: the chosen category's words, one card at a time in a shuffled order, pass after
// pass. A card shows the word's picture and name at once; the word is spoken three seconds later;
// three seconds after that the next card comes up beneath it while it tumbles away.
//
// Two of the current child's values, read when a play starts, change this: "ModeLevelOptions"
// keeps each card longer (and speaks it twice on the longest), "ModeLearnTill" ends the play by
// itself after one or three passes. Their first option is the play described above. With
// "isVerbalPraise" on, the end of a pass is praised aloud (praiseClip) as the balloons rise; with
// "isEnableSkip" on, a card dragged aside goes at once and the next one comes up.
class CommonWords_Mode : public wb::Registered<CommonWords_Mode>, public wb::PointerHandler {
public:
  // How far a finger drags a card aside (screen pixels, either way) before it counts as a skip.
  static constexpr float k_skip_distance = 60.0f;
  // A card whose word is taught with its article shows the article between a smaller picture and
  // the word.
  static constexpr float k_article_picture_size = 250.0f;
  static constexpr float k_article_picture_y = 72.0f;
  static constexpr float k_card_wait = 3.0f;
  static constexpr float k_press_lock = 0.5f;
  static constexpr float k_drop_y = -60.0f;
  static constexpr float k_drop_seconds = 0.5f;
  static constexpr float k_tumble_seconds = 1.5f;
  static constexpr wb::Vec3 k_tumble_turn{0.0f, 0.0f, -360.0f};
  static constexpr wb::Vec3 k_tumble_scale{0.7f, 0.7f, 0.7f};
  static constexpr wb::Vec2 k_tumble_to{-600.0f, -600.0f};

  // How long a card stays and when its word is spoken, in seconds after the card comes up.
  struct CardTiming {
    float shown = 2.0f * k_card_wait;
    std::vector<float> spokenAt{k_card_wait};
    bool operator==(const CardTiming&) const = default;
  };
  // The timing of "ModeLevelOptions" Option-1 (6 s), Option-2 (9 s) and Option-3 (12 s, spoken
  // again at 8 s); any other number plays as Option-1.
  static CardTiming CardTimingFor(std::int32_t levelOption);
  // The passes of "ModeLearnTill": Option-1 none (until the play screen is closed), Option-2 one,
  // Option-3 three; any other number plays as Option-1.
  static std::int32_t PassLimitFor(std::int32_t learnTill);

  wb::Ref<wb::Text> txtTitalDisplay;
  wb::Ref<wb::Object> ObjectDisplayContainer;
  wb::Ref<wb::Object> ObjectContainer;
  wb::Ref<wb::Object> currentSpawnObject;
  wb::Ref<wb::Object> moveOutScreenSpawnObject;
  wb::Ref<wb::AudioSource> thisAudioSource;
  std::optional<wb::SoundClip> currentPlayClip;
  // Set in the template: the short praise ("Well done!") said at the end of a pass.
  wb::SoundClip praiseClip;
  std::vector<std::string> lstDisplayObject;
  std::vector<std::string> lstGetTotalDisplayObject;
  std::string currentCategoryName;
  // The current child's word language when play began: the title, the cards and their sounds.
  std::string currentLanguage = "en";
  wb::Vec3 vectorOne{1.0f, 1.0f, 1.0f};
  wb::Vec3 vectorZero{0.0f, 0.0f, 0.0f};
  // One wait, made once and awaited again for both pauses of every card.
  wb::WaitSeconds PointThree{k_card_wait};
  // The current child's choices for this play, and the passes begun so far.
  CardTiming cardTiming;
  std::int32_t passLimit = 0;
  std::int32_t passesBegun = 0;
  bool skipAllowed = false;
  // The real-time moment up to which this play's minutes are in the report; below 0 before play.
  double playCountedUntil = -1.0;

  void OnGameStart();
  void OnNextButtonClicked() {}
  void OnReplayButtonClicked() {}
  void onMusicChangeEvent();
  void OnCloseButtonClick(wb::Object* thisTransform);
  void onNextObjectCalled();
  void moveOutScreenAnimation();

  // A drag across the cards: with skipping allowed, the card on show goes and the next comes up.
  wb::PointerKinds pointer_kinds() const override { return wb::PointerKind::BeginDrag | wb::PointerKind::Drag; }
  void on_begin_drag(const wb::PointerEvent& e) override;
  void on_drag(const wb::PointerEvent& e) override;

  // The picture asked for a word: toys' pictures carry "Toys_" in front (the word itself is trimmed
  // by the caller).
  static std::string PictureName(const std::string& categoryName, const std::string& word);

  // Sattolo's shuffle: every element leaves its place, and the result is one cycle drawn
  // uniformly. Drawn from the platform's generator (seeded from the millisecond tick count unless
  // the run was given a seed); the other forms let a caller repeat a shuffle.
  template <class T> static std::vector<T>& Shuffle(std::vector<T>& list) {
    return Shuffle(list, wb::Platform::random());
  }
  template <class T> static std::vector<T>& Shuffle(std::vector<T>& list, std::uint32_t seed) {
    wb::Random random(seed);
    return Shuffle(list, random);
  }
  template <class T> static std::vector<T>& Shuffle(std::vector<T>& list, wb::Random& random) {
    for (std::size_t i = 0; i < list.size(); ++i) std::swap(list[i], list[random.index_below(i)]);
    return list;
  }

  static void bind(wb::ClassBinder<CommonWords_Mode>& c);

protected:
  void on_enable() override;
  void on_disable() override;
  void on_start() override;

private:
  wb::Sequence OnLoadData();
  wb::Sequence DisplayObjects();
  wb::Sequence PlayClip(std::optional<wb::SoundClip> CurrentClip, float Delay);
  // After the last pass: closes the play screen as the slide-to-close control does, once input
  // is allowed, so that a press's short lock never cancels the end of the play.
  wb::Sequence EndOfPlay();
  // Counts the word heard once the word ends, if its card is still the one on show then.
  wb::Sequence WatchHeard(wb::Ref<wb::Object> card, std::string word);
  // Adds the play since the last count to the report.
  void CountPlayTime();
  void CountSeen(const std::string& word);
  void ReadChildChoices();
  void CelebratePass();
  wb::Object* BuildCard(const std::string& word);
  void EndMoveOut(wb::Ref<wb::Object> card);

  wb::Vec2 m_drag_from{};
  bool m_drag_skipped = false;
};
