#pragma once

#include "app/game_ui_controller.h"
#include "learning/book_animation.h"
#include "learning/category_controller.h"
#include "learning/game_play_ui.h"
#include "tests/navigation/main_scene_fixture.h"

#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace wb::test {

// The real main scene with the build's content bundles, and helpers to start the word cards of a
// category straight on the play frame (as the book transition does) and to read the cards.
class PlayTest : public MainSceneTest {
protected:
  void SetUp() override {
    app.platform.directories.set_content_directory(std::filesystem::path(WORDBLOOM_BINARY_DIR) / "content");
    MainSceneTest::SetUp();
  }

  CategoryController& catalogue() { return *CategoryController::Instance(); }
  GameUIController& ui() { return *GameUIController::Instance(); }

  // Replaces the category document with xml.
  void use_document(const char* xml) {
    auto doc = std::make_unique<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string(xml));
    catalogue().xdoc_allCategoryData = XmlDocument(std::move(doc));
  }

  // Opens the play screen, loads the mode and lets its first frame pass; the start event is the
  // caller's to raise (start_cards).
  void load_mode(int category_id) {
    ui().SelectCategogyId = category_id;
    ui().gameModeName = "CommonWords";
    stack->SpawnUIScreen("GamePlay", false, true);
    ASSERT_NE(GamePlayUI::Instance.get(), nullptr);
    GamePlayUI::Instance->StartGameMode();
    ASSERT_NE(GamePlayUI::Instance->currentGameMode.get(), nullptr);
    app.frames(1);
  }
  void start_cards(int category_id) {
    load_mode(category_id);
    GamePlayUI::Instance->StartGamePlay();
  }

  Object* mode() { return find("Main/UICanvas/GamePlay/CommonWords_Mode"); }
  // Names of the cards alive under the card parent, first child first.
  std::vector<std::string> cards() {
    std::vector<std::string> names;
    Object* parent = find("Main/UICanvas/GamePlay/CommonWords_Mode/Cards");
    if (!parent) return names;
    for (size_t i = 0; i < parent->child_count(); ++i)
      if (!parent->child(i)->is_destroyed()) names.push_back(parent->child(i)->name());
    return names;
  }
  // The card on show: the first child of the card parent.
  std::string front_card() {
    auto names = cards();
    return names.empty() ? std::string() : names.front();
  }
  // The words the mode spoke, and apart from them the praise said at the end of a pass.
  std::vector<std::string> spoken() { return mode_clips(false); }
  size_t praises() { return mode_clips(true).size(); }
  std::vector<std::string> mode_clips(bool praise) {
    std::vector<std::string> clips;
    for (const AudioRecord& r : app.audio->records(AudioRecordKind::OneShot))
      if (r.source == "CommonWords_Mode" && (r.clip == k_praise_clip) == praise) clips.push_back(r.clip);
    return clips;
  }
  static constexpr const char* k_praise_clip = "Sounds/WellDone";
  Book_Animation& book() { return *find("Main/LoadingBook")->get_component<Book_Animation>(); }
};

} // namespace wb::test
