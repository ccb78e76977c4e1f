#pragma once

#include "engine/assets/picture.h"
#include "engine/assets/sound_clip.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

// The read-only folder of the app's resources, loaded by path without extension:
//   load_text("DataFiles/Categories")   -> DataFiles/Categories.xml (or .txt)
//   load_picture("ui/panel")            -> ui/panel.png
//   load_sound("ui/click")              -> ui/click.ogg (or .wav, .mp3)
// Paths are "/"-separated below the root; absolute paths and ".." are refused, so that no name can
// reach outside the folder. A missing asset yields nothing (or an empty one) and a log line.
// Pictures and clips are cached by path; unload_unused() drops those that nothing holds any more.
class ResourceFolder {
public:
  explicit ResourceFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return m_root; }

  // The file path names with the first of extensions that exists ("" stands for the path as
  // written), or nothing.
  std::optional<std::filesystem::path> locate(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) const;
  // The file's name relative to the root, as messages show it ("Prefabs/UIScreens/Menu.xml").
  std::string display_name(const std::filesystem::path& file) const;

  std::optional<std::string> load_text(std::string_view path) const;
  Picture load_picture(std::string_view path);
  SoundClip load_sound(std::string_view path);

  // Drops cached pictures and clips that no one else holds; returns how many were dropped.
  size_t unload_unused();
  size_t cached_count() const { return m_pictures.size() + m_sounds.size(); }

private:
  std::filesystem::path m_root;
  std::map<std::string, Picture, std::less<>> m_pictures;
  std::map<std::string, SoundClip, std::less<>> m_sounds;
};

} // namespace wb
