#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// What a screen asks the chooser for: a file to open (a photo, a sound, a backup) or a place to
// save one.
struct FileChoice {
  std::string title;                 // "Choose a photo"
  std::vector<std::string> patterns; // "*.png", "*.jpg"; empty: any file
  bool save = false;
  std::string suggested_name; // for a save: the name offered
};

// The desktop's own file chooser window, where the device has one. Without one, the screens that
// take a file offer dropping it on the window or typing its path instead.
class FileChooser {
public:
  using Done = std::function<void(std::optional<std::filesystem::path>)>;

  virtual ~FileChooser() = default;
  // Whether choose() can show a chooser here at all.
  virtual bool available() const = 0;
  // Shows the chooser; done is called once, from the frame loop, with the chosen path, or nullopt
  // when the parent cancels or no chooser could be shown.
  virtual void choose(const FileChoice& request, Done done) = 0;
};

// A device with no chooser: every request ends with nothing chosen.
class NoFileChooser final : public FileChooser {
public:
  bool available() const override { return false; }
  void choose(const FileChoice&, Done done) override {
    if (done) done(std::nullopt);
  }
};

} // namespace wb
