/*
 * Records a voice for a word in the family words editor, with a fake microphone and simulated
 * time. A test installs the fake before opening the editor, clicks through the recording, then
 * runs the voice processing itself on the samples the fake handed out to learn which outcome to
 * expect. The platform owns the fake; the test's pointer to it is good until TearDown replaces it.
 */
#include "engine/audio/voice_clip.h"
#include "engine/platform/platform.h"
#include "learning/category_controller.h"
#include "parents/our_words_editor.h"
#include "tests/parents/parents_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using wb::Object;
using wb::test::ParentsTest;

namespace {

// A microphone that hears a steady tone, a frame's worth of samples each time it is read.
class FakeCapture final : public wb::AudioCapture {
public:
  bool present = true;
  int started_rate = 0;
  bool recording = false;
  bool available() const override { return present; }
  std::string unavailable_reason() const override { return "No microphone in this test."; }
  wb::Result<void> start(int sample_rate) override {
    started_rate = sample_rate;
    recording = true;
    return {};
  }
  // Gives a sixtieth of a second for each call, rounded down to whole samples: a rate of 48000
  // would give 800. Before start and after stop it gives nothing.
  std::vector<float> take_samples() override {
    if (!recording) return {};
    std::vector<float> piece(static_cast<size_t>(started_rate / 60));
    // m_at runs on from call to call, so the tone has no jump where two pieces meet.
    for (float& s : piece) s = 0.5f * std::sin(static_cast<float>(m_at++) * 0.2f);
    heard.insert(heard.end(), piece.begin(), piece.end());
    return piece;
  }
  void stop() override { recording = false; }
  // All samples handed out, in order, so that a test can process the same take the editor got.
  std::vector<float> heard;

private:
  long m_at = 0;
};

class OurWordsEditorTest : public ParentsTest {
protected:
  static constexpr const char* k_editor = "Main/UICanvas/OurWords/Panel/";
  FakeCapture* capture = nullptr;

  // The plain pointer is taken before the move, which leaves the local unique_ptr empty.
  void install_capture(bool present) {
    auto fake = std::make_unique<FakeCapture>();
    fake->present = present;
    capture = fake.get();
    wb::Platform::set_audio_capture(std::move(fake));
  }
  // The capture is set on the platform for the whole process, so the fake is swapped out before
  // another test can meet it.
  void TearDown() override {
    wb::Platform::set_audio_capture(std::make_unique<wb::NoAudioCapture>());
    ParentsTest::TearDown();
  }
  void open_editor() {
    ASSERT_NE(stack->SpawnUIScreen("OurWords", false, true), nullptr);
    app.seconds(0.6);
  }
  // A path that finds no object counts as inactive.
  bool active(const std::string& path) {
    Object* o = any(path);
    return o && o->active_in_hierarchy();
  }
};

TEST_F(OurWordsEditorTest, WithoutAMicrophoneTheRecordButtonSaysWhy) {
  install_capture(false);
  open_editor();
  EXPECT_EQ(text_of(std::string(k_editor) + "btn_Record/Text"), "No microphone in this test.");
  click(std::string(k_editor) + "btn_Record");
  app.seconds(0.3);
  EXPECT_EQ(text_of(std::string(k_editor) + "txtMessage"), "No microphone in this test.");
  EXPECT_FALSE(active(std::string(k_editor) + "RecordPanel"));
  // A microphone plugged in while the editor is open: the button has its label again and records.
  capture->present = true;
  click(std::string(k_editor) + "btn_Record");
  app.frames(1);
  EXPECT_EQ(text_of(std::string(k_editor) + "btn_Record/Text"), "Record");
  EXPECT_TRUE(active(std::string(k_editor) + "RecordPanel"));
}

TEST_F(OurWordsEditorTest, ARecordingCountsDownMetersTheLevelAndIsHeardBackOrRefused) {
  install_capture(true);
  open_editor();
  const std::string panel = std::string(k_editor) + "RecordPanel/";
  for (int i = 0; i < 3; ++i) click(std::string(k_editor) + "btn_NextCategory");
  app.frames(1);
  // Fatal, because the recording is looked up under "Dog" at the end.
  ASSERT_EQ(text_of(std::string(k_editor) + "txtWord"), "Dog");
  click(std::string(k_editor) + "btn_Record");
  app.frames(1);
  EXPECT_TRUE(active(panel));
  EXPECT_EQ(text_of(panel + "txtCount"), "3");
  app.seconds(1.0);
  EXPECT_EQ(text_of(panel + "txtCount"), "2");
  app.seconds(1.0);
  EXPECT_EQ(text_of(panel + "txtCount"), "1");
  EXPECT_FALSE(capture->recording);
  // The count takes three seconds. After 1.0 + 1.0 + 1.1 = 3.1 s the recording has been running
  // for about 0.1 s.
  app.seconds(1.1);
  EXPECT_TRUE(capture->recording);
  EXPECT_EQ(capture->started_rate, OurWordsEditor::k_record_rate);
  EXPECT_EQ(text_of(panel + "txtCount"), OurWordsEditor::k_speak_now);
  EXPECT_GT(any(panel + "Level/Fill")->get_component<wb::Image>()->fill_amount(), 0.4f);
  // Carries the recording to about 5.3 s, past its end at five seconds.
  app.seconds(5.2);
  EXPECT_FALSE(capture->recording);
  EXPECT_TRUE(active(panel + "btn_Again"));
  // What the voice processing makes of the same take decides whether it can be kept.
  const std::vector<float> take(capture->heard.begin(),
                                capture->heard.begin() + static_cast<long>(5 * OurWordsEditor::k_record_rate));
  // The take is cut to five seconds because the fake may have handed out a little more. It needs
  // at least 5 * k_record_rate samples in heard.
  wb::Result<wb::VoiceClip> made = wb::VoiceClipMaker::from_samples(take, OurWordsEditor::k_record_rate);
  EXPECT_EQ(active(panel + "btn_Keep"), made.ok());
  // A refusal is a valid outcome too: the editor must then show the maker's own error, and there
  // is nothing to keep.
  if (!made) {
    EXPECT_EQ(text_of(std::string(k_editor) + "txtMessage"), made.error().message);
    return;
  }
  click(panel + "btn_Keep");
  app.frames(1);
  EXPECT_EQ(text_of(std::string(k_editor) + "txtMessage"), OurWordsEditor::k_voice_saved);
  EXPECT_TRUE(CategoryController::Instance()->GetFamilySound("Dog"));
}

} // namespace
