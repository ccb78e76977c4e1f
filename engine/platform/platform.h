#pragma once

#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "engine/platform/audio_capture.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/directories.h"
#include "engine/platform/file_chooser.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/network.h"
#include "engine/platform/printer.h"
#include "engine/platform/random.h"
#include "engine/platform/saved_documents.h"
#include "engine/platform/video_player.h"

#include "engine/core/event.h"

#include <filesystem>

#include <memory>

namespace wb {

// Holds the current implementation of every platform service. Each starts as the real desktop
// one, made on first use; the host replaces the ones it implements itself (video, clipboard) or
// configures (directories, the Android stand-in), and tests install fakes. Replacing a service
// destroys the previous one, so callers ask here each time instead of keeping references.
class Platform {
public:
  static Application& application();
  static Network& network();
  static LinkOpener& link_opener();
  static Directories& directories();
  static VideoPlayer& video_player();
  static Clipboard& clipboard();
  static AndroidBridge& android_bridge();
  // None until the host installs the device's print system.
  static Printer& printer();
  // The user's documents folder until the host or a test installs another.
  static SavedDocuments& saved_documents();
  // The generator every random draw of the app comes from; clock-seeded unless one is installed.
  static Random& random();
  // None until the host installs the desktop's chooser or the browser's file input.
  static FileChooser& file_chooser();
  // None until the host installs the device's microphone.
  static AudioCapture& audio_capture();
  // Raised with the path of each file dropped on the window; a screen that takes a file listens
  // while it is shown.
  static Event<const std::filesystem::path&>& file_dropped();
  // Raised when the person asks the window to close (its close button, the window manager's close
  // key). The app decides what it means; with no listener the host ends the app. A quit that the
  // system asks for (a signal, the session ending) is not a close request: the host obeys it.
  static Event<>& close_requested();

  // Passing nullptr puts the real default back.
  static void set_application(std::unique_ptr<Application> service);
  static void set_network(std::unique_ptr<Network> service);
  static void set_link_opener(std::unique_ptr<LinkOpener> service);
  static void set_directories(std::unique_ptr<Directories> service);
  static void set_video_player(std::unique_ptr<VideoPlayer> service);
  static void set_clipboard(std::unique_ptr<Clipboard> service);
  static void set_android_bridge(std::unique_ptr<AndroidBridge> service);
  static void set_printer(std::unique_ptr<Printer> service);
  static void set_saved_documents(std::unique_ptr<SavedDocuments> service);
  static void set_random(std::unique_ptr<Random> generator);
  static void set_file_chooser(std::unique_ptr<FileChooser> service);
  static void set_audio_capture(std::unique_ptr<AudioCapture> service);

  // Every service back to its real default.
  static void reset();
};

} // namespace wb
