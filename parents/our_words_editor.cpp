/*
 * Runs a screen on which a parent walks through words by category and gives the current word a
 * picture or a voice. Two indexes, m_category and m_word, say what is current; the handlers change
 * them and call ShowWord, which reloads the word list and redraws. Files from the chooser and
 * files dropped on the window meet in TakePhoto and TakeSound. A recording runs as a sequence over
 * many frames, and its result waits in m_take until onKeep stores it. Changes are stored through
 * the catalogue's OurWords, and Tell shows the parent how they went.
 */
#include "parents/our_words_editor.h"

#include "learning/category_controller.h"
#include "learning/common_words_mode.h"
#include "profiles/child_name_rule.h"
#include "storage/family_words.h"

#include "engine/audio/voice_clip.h"
#include "engine/core/class_binder.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/photo/photo_import.h"
#include "engine/platform/platform.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// A sound file larger than this is not read: five seconds of the largest WAV take some 2 MB.
constexpr std::uintmax_t k_max_sound_bytes = 16ull * 1024 * 1024;

// Goes by the file name alone, in any letter case: "CAT.JPG" is a picture. Whether the content can
// be read shows only when it is imported.
bool IsPictureFile(const std::filesystem::path& file) {
  const std::string extension = wb::to_lower_ascii(file.extension().string());
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

void SetText(const wb::Ref<wb::Text>& text, const std::string& value) {
  if (wb::Text* t = text.get()) t->set_text(value);
}

} // namespace

void OurWordsEditor::bind(wb::ClassBinder<OurWordsEditor>& c) {
  c.field("txtCategory", &OurWordsEditor::txtCategory);
  c.field("txtWord", &OurWordsEditor::txtWord);
  c.field("imgWord", &OurWordsEditor::imgWord);
  c.field("txtMessage", &OurWordsEditor::txtMessage);
  c.field("txtRecord", &OurWordsEditor::txtRecord);
  c.field("inputNewWord", &OurWordsEditor::inputNewWord);
  c.field("RecordPanel", &OurWordsEditor::RecordPanel);
  c.field("txtCount", &OurWordsEditor::txtCount);
  c.field("imgLevel", &OurWordsEditor::imgLevel);
  c.field("btn_Keep", &OurWordsEditor::btn_Keep);
  c.field("btn_Again", &OurWordsEditor::btn_Again);
  c.method("onPrevCategory", &OurWordsEditor::onPrevCategory);
  c.method("onNextCategory", &OurWordsEditor::onNextCategory);
  c.method("onPrevWord", &OurWordsEditor::onPrevWord);
  c.method("onNextWord", &OurWordsEditor::onNextWord);
  c.method("onChoosePhoto", &OurWordsEditor::onChoosePhoto);
  c.method("onImportSound", &OurWordsEditor::onImportSound);
  c.method("onRecord", &OurWordsEditor::onRecord);
  c.method("onKeep", &OurWordsEditor::onKeep);
  c.method("onAgain", &OurWordsEditor::onAgain);
  c.method("onReset", &OurWordsEditor::onReset);
  c.method("onAddWord", &OurWordsEditor::onAddWord);
}

// Starts afresh each time the screen opens, at the first word of the first category. The family's
// category is appended last, and even without a catalogue, so m_categories is not empty
// afterwards.
void OurWordsEditor::on_enable() {
  m_categories.clear();
  if (const CategoryController* catalogue = CategoryController::Instance())
    for (const auto& category : catalogue->lstCategoriesDetails) m_categories.push_back(category.Name);
  m_categories.push_back(FamilyWords::k_our_words);
  m_category = 0;
  m_word = 0;
  ShowRecordPanel(false, false);
  // Must come before ShowRecordButton, which may overwrite the label with the reason why there is
  // no microphone. Taken only while empty, so that a later opening does not store that reason as
  // the label.
  if (const wb::Text* label = txtRecord.get(); label && m_record_label.empty()) m_record_label = label->text();
  ShowRecordButton();
  wb::Ref<OurWordsEditor> self(this);
  m_drop = wb::Platform::file_dropped().subscribe([self](const std::filesystem::path& file) {
    if (OurWordsEditor* editor = self.get()) editor->TakeFile(file);
  });
  Tell(wb::Platform::file_chooser().available() ? "" : k_drop_hint);
  ShowWord();
}

// Closing the screen stops the microphone and drops a recording that was not kept.
void OurWordsEditor::on_disable() {
  wb::Platform::file_dropped().unsubscribe(m_drop);
  m_drop = 0;
  wb::Platform::audio_capture().stop();
  m_take.reset();
}

std::string OurWordsEditor::CurrentCategory() const {
  return m_category < m_categories.size() ? m_categories[m_category] : std::string();
}

// Empty when the category has no words; the handlers take that as "nothing to work on".
std::string OurWordsEditor::CurrentWord() const { return m_word < m_words.size() ? m_words[m_word] : std::string(); }

// The list is fetched anew on each call, so words just added or deleted show up. An index past the
// end goes back to the first word: after deleting the last of three, index 2 no longer fits a list
// of two and becomes 0. The message line is left alone, so a Tell before or after this call stays
// visible.
void OurWordsEditor::ShowWord() {
  CategoryController* catalogue = CategoryController::Instance();
  m_words = catalogue ? catalogue->getCategoryDataFromName(CurrentCategory()) : std::vector<std::string>{};
  for (auto& word : m_words) word = std::string(wb::trim(word));
  if (m_word >= m_words.size()) m_word = 0;
  // Any redraw calls off a pending deletion, so a first tap on one word cannot confirm the
  // deletion of another.
  m_confirming_delete = false;
  SetText(txtCategory, CurrentCategory());
  const std::string word = CurrentWord();
  SetText(txtWord, word.empty() ? k_no_words : word);
  wb::Image* image = imgWord.get();
  if (!image) return;
  // The family's own picture wins over the shipped one. When neither exists, an empty picture
  // replaces the one of the word shown before.
  std::optional<wb::Picture> picture = catalogue && !word.empty() ? catalogue->GetFamilyPicture(word) : std::nullopt;
  // The family's own words have no shipped picture to ask the bundle for.
  if (!picture && catalogue && !word.empty() && CurrentCategory() != FamilyWords::k_our_words)
    picture = catalogue->GetSpriteFromSpriteName(CommonWords_Mode::PictureName(CurrentCategory(), word));
  image->set_picture(picture ? std::move(*picture) : wb::Picture());
}

void OurWordsEditor::Tell(const std::string& message) { SetText(txtMessage, message); }

void OurWordsEditor::onPrevCategory(wb::Object*) {
  if (m_categories.empty()) return;
  // The size is added before taking 1 because the index is unsigned: with 4 categories, index 0
  // gives (0 + 4 - 1) % 4 = 3, the last one.
  m_category = (m_category + m_categories.size() - 1) % m_categories.size();
  // The old word index belongs to the other category's list.
  m_word = 0;
  ShowWord();
}

void OurWordsEditor::onNextCategory(wb::Object*) {
  if (m_categories.empty()) return;
  m_category = (m_category + 1) % m_categories.size();
  m_word = 0;
  ShowWord();
}

void OurWordsEditor::onPrevWord(wb::Object*) {
  if (m_words.empty()) return;
  m_word = (m_word + m_words.size() - 1) % m_words.size();
  ShowWord();
}

void OurWordsEditor::onNextWord(wb::Object*) {
  if (m_words.empty()) return;
  m_word = (m_word + 1) % m_words.size();
  ShowWord();
}

void OurWordsEditor::onChoosePhoto(wb::Object*) {
  Choose(wb::FileChoice{k_choose_photo, {"*.jpg", "*.jpeg", "*.png"}, false, ""}, &OurWordsEditor::TakePhoto);
}

void OurWordsEditor::onImportSound(wb::Object*) {
  Choose(wb::FileChoice{k_choose_sound, {"*.wav", "*.ogg", "*.opus"}, false, ""}, &OurWordsEditor::TakeSound);
}

// The chooser answers later, from the frame loop: by then the editor may be gone.
void OurWordsEditor::Choose(const wb::FileChoice& choice, void (OurWordsEditor::*take)(const std::filesystem::path&)) {
  wb::FileChooser& chooser = wb::Platform::file_chooser();
  if (!chooser.available()) {
    Tell(k_drop_hint);
    return;
  }
  wb::Ref<OurWordsEditor> self(this);
  // No file means that nothing was chosen, and nothing changes. The word that gets the file is the
  // one current when the answer arrives, as the take method reads it only then.
  chooser.choose(choice, [self, take](std::optional<std::filesystem::path> file) {
    if (OurWordsEditor* editor = self.get(); editor && file) (editor->*take)(*file);
  });
}

void OurWordsEditor::TakeFile(const std::filesystem::path& file) {
  if (IsPictureFile(file))
    TakePhoto(file);
  else
    TakeSound(file);
}

// The picture is stored under the current category and word. ShowWord runs whether or not storing
// worked, so the screen shows what the catalogue really has.
void OurWordsEditor::TakePhoto(const std::filesystem::path& file) {
  CategoryController* catalogue = CategoryController::Instance();
  const std::string word = CurrentWord();
  if (!catalogue || word.empty()) return;
  wb::Result<wb::Picture> picture = wb::PhotoImport::from_file(file, word, k_picture_side);
  if (!picture) {
    Tell(picture.error().message);
    return;
  }
  wb::Result<void> kept = catalogue->OurWords().SetPicture(CurrentCategory(), word, picture.value());
  Tell(kept ? k_photo_saved : kept.error().message);
  ShowWord();
}

void OurWordsEditor::TakeSound(const std::filesystem::path& file) {
  CategoryController* catalogue = CategoryController::Instance();
  const std::string word = CurrentWord();
  if (!catalogue || word.empty()) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The size is checked before memory is taken for it: a file of 20 MB gets an empty buffer here
  // and is refused below. The error code counts first, because the size means nothing when it is
  // set.
  std::vector<std::uint8_t> bytes(ec || size > k_max_sound_bytes ? 0 : static_cast<size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (ec || size > k_max_sound_bytes || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<long>(size))) {
    Tell(k_sound_unreadable);
    return;
  }
  wb::Result<wb::VoiceClip> clip = wb::VoiceClipMaker::from_file(bytes);
  if (!clip) {
    Tell(clip.error().message);
    return;
  }
  // What is stored is the clip's ogg data, not the bytes of the chosen file.
  wb::Result<void> kept = catalogue->OurWords().SetVoice(CurrentCategory(), word, clip.value().ogg);
  Tell(kept ? k_voice_saved : kept.error().message);
}

// answer is true once a recording has ended and the parent is to decide. Keep also needs a take,
// so after a failed recording only Again is offered; m_take therefore has to be set before this
// call.
void OurWordsEditor::ShowRecordPanel(bool shown, bool answer) {
  if (wb::Object* panel = RecordPanel.get()) panel->set_active(shown);
  if (wb::Object* keep = btn_Keep.get()) keep->set_active(answer && m_take.has_value());
  if (wb::Object* again = btn_Again.get()) again->set_active(answer);
  if (wb::Image* level = imgLevel.get()) level->set_fill_amount(0.0f);
}

// The record button says when there is no microphone, and has its own label again once there is.
void OurWordsEditor::ShowRecordButton() {
  wb::AudioCapture& capture = wb::Platform::audio_capture();
  SetText(txtRecord, capture.available() ? m_record_label : capture.unavailable_reason());
}

void OurWordsEditor::onRecord(wb::Object*) {
  // Asked again at each press, so a microphone plugged in while the screen is open is noticed.
  ShowRecordButton();
  wb::AudioCapture& capture = wb::Platform::audio_capture();
  if (!capture.available()) {
    Tell(capture.unavailable_reason());
    return;
  }
  if (CurrentWord().empty()) return;
  start_sequence("Record", Record());
}

void OurWordsEditor::onAgain(wb::Object* pressed) { onRecord(pressed); }

// Spans many frames: three count steps of 1 s, then up to about 6 s of recording. The old take is
// dropped first, so onKeep finds nothing to store until a new one is ready.
wb::Sequence OurWordsEditor::Record() {
  m_take.reset();
  ShowRecordPanel(true, false);
  Tell("");
  for (const char* count : {"3", "2", "1"}) {
    SetText(txtCount, count);
    co_await wb::wait_seconds(k_count_step);
  }
  wb::AudioCapture& capture = wb::Platform::audio_capture();
  // Started only after the count, so that the count's seconds are not part of the recording.
  if (wb::Result<void> started = capture.start(k_record_rate); !started) {
    ShowRecordPanel(false, false);
    Tell(started.error().message);
    co_return;
  }
  SetText(txtCount, k_speak_now);
  std::vector<float> samples;
  // 5 s at 16,000 samples a second make 80,000 samples.
  const size_t wanted = static_cast<size_t>(k_record_seconds * k_record_rate);
  float waited = 0.0f;
  // The recording ends at 5 s of samples, or after 5 s and a little more of the clock, whichever
  // comes first, so that a device that delivers nothing cannot hold the screen.
  while (samples.size() < wanted && waited < k_record_seconds + 1.0f) {
    co_await wb::next_frame();
    waited += world().clock().delta_time();
    std::vector<float> piece = capture.take_samples();
    float peak = 0.0f;
    // The meter shows the loudest sample of this frame's piece, whichever its sign, and is full at
    // 1.
    for (float s : piece) peak = std::max(peak, std::fabs(s));
    if (wb::Image* level = imgLevel.get()) level->set_fill_amount(std::min(1.0f, peak));
    // Takes no more than is still wanted: with 79,900 samples held, a piece of 400 adds 100. So
    // samples never outgrows wanted and the subtraction cannot wrap.
    samples.insert(samples.end(), piece.begin(),
                   piece.begin() + static_cast<long>(std::min(piece.size(), wanted - samples.size())));
  }
  capture.stop();
  wb::Result<wb::VoiceClip> clip = wb::VoiceClipMaker::from_samples(samples, k_record_rate);
  if (!clip) {
    ShowRecordPanel(true, true);
    SetText(txtCount, "");
    Tell(clip.error().message);
    co_return;
  }
  // Set before the panel is shown, or Keep would stay hidden.
  m_take = clip.value().ogg;
  ShowRecordPanel(true, true);
  SetText(txtCount, k_listen);
  // Hearing it back is optional: without a playable clip or an audio source the take can still be
  // kept.
  if (auto heard = wb::SoundClip::from_bytes(CurrentWord(), *m_take))
    if (auto* source = object().get_component<wb::AudioSource>()) source->play_one_shot(*heard);
}

// The take is given up whatever the store answers; after an error the parent sees the reason and
// records again.
void OurWordsEditor::onKeep(wb::Object*) {
  CategoryController* catalogue = CategoryController::Instance();
  if (!catalogue || !m_take) return;
  wb::Result<void> kept = catalogue->OurWords().SetVoice(CurrentCategory(), CurrentWord(), *m_take);
  m_take.reset();
  ShowRecordPanel(false, false);
  Tell(kept ? k_voice_saved : kept.error().message);
}

void OurWordsEditor::onReset(wb::Object*) {
  CategoryController* catalogue = CategoryController::Instance();
  const std::string word = CurrentWord();
  if (!catalogue || word.empty()) return;
  const bool own_word = CurrentCategory() == FamilyWords::k_our_words;
  // Deleting a word of the family's own takes a second tap.
  if (own_word && !m_confirming_delete) {
    m_confirming_delete = true;
    Tell(k_confirm_delete);
    return;
  }
  // Reached at once for a shipped word, and for one of the family's own only on the second tap.
  // ShowWord then clears the confirmation.
  wb::Result<void> reset = catalogue->OurWords().Reset(word);
  Tell(!reset ? reset.error().message : own_word ? k_word_deleted : k_word_reset);
  ShowWord();
}

void OurWordsEditor::onAddWord(wb::Object*) {
  CategoryController* catalogue = CategoryController::Instance();
  wb::InputField* field = inputNewWord.get();
  if (!catalogue || !field) return;
  const std::string name = ChildNameRule::Composed(wb::trim(field->text()));
  if (!ChildNameRule::IsUsable(name) || ChildNameRule::IsReserved(name)) {
    Tell(k_bad_name);
    return;
  }
  // A name is one word of the family's whatever its letter case.
  for (const std::string& existing : catalogue->OurWords().OurWordNames())
    if (ChildNameRule::Folded(existing) == ChildNameRule::Folded(name)) {
      Tell(FamilyWords::k_taken);
      return;
    }
  wb::Result<void> added = catalogue->OurWords().AddWord(name);
  if (!added) {
    Tell(added.error().message);
    return;
  }
  // Emptied only after success, so a refused name stays in the field to be corrected.
  field->set_text("");
  auto at = std::find(m_categories.begin(), m_categories.end(), FamilyWords::k_our_words);
  m_category = static_cast<size_t>(at - m_categories.begin());
  // Called twice on purpose: this call loads the family's list, in which the new word's place can
  // then be looked up, and the second one draws that word.
  ShowWord();
  auto word = std::find(m_words.begin(), m_words.end(), name);
  m_word = word == m_words.end() ? 0 : static_cast<size_t>(word - m_words.begin());
  ShowWord();
  Tell(k_word_added);
}
