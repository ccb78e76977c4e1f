/*
 * Plays the background music on one audio source, in step with AudioManager's music switch. The
 * controller is subscribed to the switch while enabled, applies it and fades the volume at start,
 * and returns to the home music in a timed sequence. Volume changes go through FadeVolume, so a
 * later fade takes over from an earlier one. One-shot clips share the source but obey the sound
 * switch.
 */
#include "audio/background_music_controller.h"

#include "audio/audio_manager.h"
#include "engine/audio/audio_volume_tween.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"

namespace {
constexpr const char* k_main_menu_sequence = "MainMenuBackgroundMusic";
constexpr const char* k_play_clip_sequence = "PlayClip";
constexpr float k_music_volume = 0.7f;
constexpr float k_first_fade_seconds = 0.3f;
constexpr float k_dip_volume = 0.3f;
constexpr float k_dip_seconds = 1.0f;
// Shorter than the 1 s dip, so the clip changes while that fade still runs: starting from 0.7, the
// volume is at about 0.34 by then (0.7 - 0.4 x 0.9), and the rise begins there.
constexpr float k_switch_after_seconds = 0.9f;
constexpr float k_rise_seconds = 1.3f;
} // namespace

void BackgroundMusicController::bind(wb::ClassBinder<BackgroundMusicController>& c) {
  c.field("BackgroundSource", &BackgroundMusicController::BackgroundSource);
  c.field("MainMenuMusic", &BackgroundMusicController::MainMenuMusic);
  c.method("MainMenuBackgroundMusic", &BackgroundMusicController::MainMenuBackgroundMusic);
}

void BackgroundMusicController::on_enable() {
  // Instance creates an AudioManager if the scene has none, so null means there is no current
  // world.
  AudioManager* manager = AudioManager::Instance();
  if (!manager) return;
  manager->OnMusicStatusChangedEvent.subscribe(this,
                                               &BackgroundMusicController::AudioManager_OnMusicStatusChangedEvent);
  m_subscribedTo = manager->ref_as<AudioManager>();
}

void BackgroundMusicController::on_disable() {
  if (AudioManager* manager = m_subscribedTo.get())
    manager->OnMusicStatusChangedEvent.unsubscribe(this,
                                                   &BackgroundMusicController::AudioManager_OnMusicStatusChangedEvent);
  m_subscribedTo.reset();
}

void BackgroundMusicController::on_start() {
  AudioManager* manager = AudioManager::Instance();
  // The argument has no effect, as the handler asks AudioManager itself; without a manager it
  // stops the source.
  AudioManager_OnMusicStatusChangedEvent(manager && manager->MusicStatus);
  if (wb::AudioSource* source = BackgroundSource.get()) FadeVolume(*source, k_music_volume, k_first_fade_seconds);
}

void BackgroundMusicController::AudioManager_OnMusicStatusChangedEvent(bool) {
  wb::AudioSource* source = BackgroundSource.get();
  if (!source) {
    wb::log_debug("BackgroundMusicController: no BackgroundSource, music switch not applied");
    return;
  }
  AudioManager* manager = AudioManager::Instance();
  if (manager && manager->MusicStatus)
    source->play();
  else
    source->stop();
}

void BackgroundMusicController::MainMenuBackgroundMusic() {
  // Ends a change still waiting for its clip switch, so that only the newest call carries one out.
  stop_sequence(k_main_menu_sequence);
  start_sequence(k_main_menu_sequence, MainMenuBackgroundMusicSequence());
}

wb::Sequence BackgroundMusicController::MainMenuBackgroundMusicSequence() {
  AudioManager* manager = AudioManager::Instance();
  wb::AudioSource* source = BackgroundSource.get();
  if (!manager || !manager->MusicStatus || !source || source->has_clip(MainMenuMusic)) co_return;
  FadeVolume(*source, k_dip_volume, k_dip_seconds);
  co_await wb::wait_seconds(k_switch_after_seconds);
  // The source may have gone while waiting.
  source = BackgroundSource.get();
  if (!source) co_return;
  source->set_clip(MainMenuMusic);
  source->play();
  FadeVolume(*source, k_music_volume, k_rise_seconds);
}

void BackgroundMusicController::PlayClip(wb::SoundClip CurrentClip, float Delay) {
  start_sequence(k_play_clip_sequence, PlayClipSequence(std::move(CurrentClip), Delay));
}

// Both parameters are taken by value, so the coroutine holds them across the wait; a reference to
// the caller's clip could dangle.
wb::Sequence BackgroundMusicController::PlayClipSequence(wb::SoundClip CurrentClip, float Delay) {
  AudioManager* manager = AudioManager::Instance();
  // Checked once, before the delay: switching sound off during the wait does not hold the clip
  // back.
  if (!manager || !manager->SoundStatus) co_return;
  if (Delay != 0.0f) co_await wb::wait_seconds(Delay);
  if (wb::AudioSource* source = BackgroundSource.get()) source->play_one_shot(CurrentClip);
}

// One fade at a time: a new fade replaces the one still running, from the volume it reached.
void BackgroundMusicController::FadeVolume(wb::AudioSource& source, float end, float seconds) {
  // Ends the dip, which has 0.1 s left when the rise begins, so that the two do not both drive the
  // volume.
  world().tweens().kill(source);
  wb::tween_volume(source, end, seconds).ease(wb::Ease::Linear);
}
