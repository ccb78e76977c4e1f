#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registered.h"
#include "engine/platform/file_chooser.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The words' editor of the parents' area: a category and a word of it chosen with arrows (each
// word shown with its picture as the card shows it), and for that word a photo (from the desktop's
// file chooser, or dropped on the window), a voice (recorded after a "3, 2, 1" count, up to 5 s
// with a level meter, heard back and kept or taken again; or a sound file), and a reset to the
// shipped picture and voice. New words of the family's own, named as children are, form the
// category "Our words"; resetting one deletes it, after a second tap to confirm.
class OurWordsEditor : public wb::Registered<OurWordsEditor> {
public:
  // The picture's side in pixels: the card draws its picture 290 units square, the size the shipped
  // pictures are made for.
  static constexpr int k_picture_side = 512;
  static constexpr int k_record_rate = 16'000;
  static constexpr float k_count_step = 1.0f;
  static constexpr float k_record_seconds = 5.0f;

  // The texts the editor writes itself; every other text is the screen's own.
  static constexpr const char* k_photo_saved = "The photo is kept.";
  static constexpr const char* k_voice_saved = "The voice is kept.";
  static constexpr const char* k_word_reset = "Back to the shipped picture and voice.";
  static constexpr const char* k_word_deleted = "The word is deleted.";
  static constexpr const char* k_confirm_delete = "Tap Reset again to delete this word.";
  static constexpr const char* k_word_added = "Added. Now give it a photo and a voice.";
  static constexpr const char* k_bad_name = "Use letters, digits and spaces for the word.";
  static constexpr const char* k_drop_hint = "Drop a photo or a sound on the window.";
  static constexpr const char* k_speak_now = "Speak now";
  static constexpr const char* k_listen = "Listen. Keep it?";
  static constexpr const char* k_no_words = "No words yet";
  static constexpr const char* k_sound_unreadable = "This sound file cannot be read.";
  static constexpr const char* k_choose_photo = "Choose a photo";
  static constexpr const char* k_choose_sound = "Choose a sound";

  wb::Ref<wb::Text> txtCategory;
  wb::Ref<wb::Text> txtWord;
  wb::Ref<wb::Image> imgWord;
  wb::Ref<wb::Text> txtMessage;
  wb::Ref<wb::Text> txtRecord;
  wb::Ref<wb::InputField> inputNewWord;
  wb::Ref<wb::Object> RecordPanel;
  wb::Ref<wb::Text> txtCount;
  wb::Ref<wb::Image> imgLevel;
  wb::Ref<wb::Object> btn_Keep;
  wb::Ref<wb::Object> btn_Again;

  void onPrevCategory(wb::Object* pressed);
  void onNextCategory(wb::Object* pressed);
  void onPrevWord(wb::Object* pressed);
  void onNextWord(wb::Object* pressed);
  void onChoosePhoto(wb::Object* pressed);
  void onImportSound(wb::Object* pressed);
  void onRecord(wb::Object* pressed);
  void onKeep(wb::Object* pressed);
  void onAgain(wb::Object* pressed);
  void onReset(wb::Object* pressed);
  void onAddWord(wb::Object* pressed);

  // A file given to the current word: a picture (.png, .jpg, .jpeg) as its photo, anything else as
  // its voice.
  void TakeFile(const std::filesystem::path& file);
  std::string CurrentCategory() const;
  std::string CurrentWord() const;

  static void bind(wb::ClassBinder<OurWordsEditor>& c);

protected:
  void on_enable() override;
  void on_disable() override;

private:
  void ShowWord();
  void Tell(const std::string& message);
  void TakePhoto(const std::filesystem::path& file);
  void TakeSound(const std::filesystem::path& file);
  void ShowRecordPanel(bool shown, bool answer);
  void ShowRecordButton();
  void Choose(const wb::FileChoice& choice, void (OurWordsEditor::*take)(const std::filesystem::path&));
  wb::Sequence Record();

  std::vector<std::string> m_categories;
  size_t m_category = 0;
  std::vector<std::string> m_words;
  size_t m_word = 0;
  bool m_confirming_delete = false;
  std::optional<std::vector<std::uint8_t>> m_take; // the recorded voice, heard back, not kept yet
  wb::SubscriptionId m_drop = 0;
  std::string m_record_label; // the record button's own label, shown while there is a microphone
};
