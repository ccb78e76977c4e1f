#pragma once

#include <filesystem>

namespace wb {
class Engine;
}

namespace wb::host {

// The screen the app shows until its own first scene exists: the intro video, then a bright backdrop, the
// app's name, three picture cards from the content bundles with their words, and a "Say a word" button.
// Tapping a card or the button speaks a word and bounces what was tapped. Missing bundles leave
// the cards empty (logged) but the screen still works.
//   SampleScene (Canvas, CanvasScaler)
//     Background, Title, Cards/Card_<Word> (Picture, Word), btnSpeak (Icon, Text), Voice
void build_sample_scene(Engine& engine, const std::filesystem::path& content_dir);

} // namespace wb::host
