/*
 * Keeps one process-wide slot per platform service and hands out its content by reference. A
 * getter fills an empty slot with a default chosen here, for some services by build target, then
 * returns what the slot holds. A setter replaces the content and destroys what was there. Storing
 * null or calling reset() empties a slot, so the next getter call makes the default again. The two
 * events share this state but have no setter.
 */
#include "engine/platform/platform.h"

#include "engine/platform/desktop_android_bridge.h"
#include "engine/platform/desktop_application.h"
#include "engine/platform/desktop_directories.h"
#include "engine/platform/desktop_link_opener.h"
#include "engine/platform/desktop_network.h"
#include "engine/platform/memory_clipboard.h"
#include "engine/platform/null_video_player.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_link_opener.h"
#include "engine/platform/web/web_network.h"
#include "engine/platform/web/web_saved_documents.h"
#endif

namespace wb {

namespace {

// Members are destroyed in reverse order at exit, so the Android bridge goes before the clipboard
// it can ask for.
struct Services {
  std::unique_ptr<Application> application;
  std::unique_ptr<Network> network;
  std::unique_ptr<LinkOpener> link_opener;
  std::unique_ptr<Directories> directories;
  std::unique_ptr<VideoPlayer> video_player;
  std::unique_ptr<Clipboard> clipboard;
  std::unique_ptr<AndroidBridge> android_bridge;
  std::unique_ptr<Printer> printer;
  std::unique_ptr<SavedDocuments> saved_documents;
  std::unique_ptr<Random> random;
  std::unique_ptr<FileChooser> file_chooser;
  std::unique_ptr<AudioCapture> audio_capture;
  Event<const std::filesystem::path&> file_dropped;
  Event<> close_requested;
};

// A local static is built on the first call, so static initialisers in other source files can
// already use the platform.
Services& services() {
  static Services s_services;
  return s_services;
}

// Null is the only sign that a slot needs its default, so make does not run again until the slot
// has been emptied. The reference is good until the slot is next replaced or reset.
template <class Interface, class MakeDefault> Interface& get(std::unique_ptr<Interface>& slot, MakeDefault make) {
  if (!slot) slot = make();
  return *slot;
}

} // namespace

Application& Platform::application() {
  return get(services().application, [] { return std::make_unique<DesktopApplication>(); });
}

namespace {
#ifdef __EMSCRIPTEN__
// In a browser: navigator.onLine, links in a new tab and documents as downloads (engine/platform/web/).
using DefaultNetwork = WebNetwork;
using DefaultLinkOpener = WebLinkOpener;
std::unique_ptr<SavedDocuments> default_saved_documents() { return std::make_unique<WebSavedDocuments>(); }
#else
using DefaultNetwork = DesktopNetwork;
using DefaultLinkOpener = DesktopLinkOpener;
// The folder is looked up when the default is made, not at program start, and again if it is made
// anew after a reset.
std::unique_ptr<SavedDocuments> default_saved_documents() {
  return std::make_unique<FolderSavedDocuments>(FolderSavedDocuments::documents_folder());
}
#endif
} // namespace

Network& Platform::network() {
  return get(services().network, [] { return std::make_unique<DefaultNetwork>(); });
}

LinkOpener& Platform::link_opener() {
  return get(services().link_opener, [] { return std::make_unique<DefaultLinkOpener>(); });
}

Directories& Platform::directories() {
  return get(services().directories,
             [] { return std::make_unique<DesktopDirectories>(DesktopDirectories::Settings{}); });
}

VideoPlayer& Platform::video_player() {
  return get(services().video_player, [] { return std::make_unique<NullVideoPlayer>(); });
}

Clipboard& Platform::clipboard() {
  return get(services().clipboard, [] { return std::make_unique<MemoryClipboard>(); });
}

AndroidBridge& Platform::android_bridge() {
  return get(services().android_bridge, [] {
    // The bridge gets a function rather than a reference to the clipboard: set_clipboard destroys
    // the old one, and a call to the function finds whichever is installed by then, making the
    // default if there is none.
    return std::make_unique<DesktopAndroidBridge>(DesktopAndroidBridge::Settings{},
                                                  []() -> Clipboard& { return Platform::clipboard(); });
  });
}

Printer& Platform::printer() {
  return get(services().printer, [] { return std::make_unique<NoPrinter>(); });
}

SavedDocuments& Platform::saved_documents() { return get(services().saved_documents, default_saved_documents); }

Random& Platform::random() {
  return get(services().random, [] { return std::make_unique<Random>(); });
}

FileChooser& Platform::file_chooser() {
  return get(services().file_chooser, [] { return std::make_unique<NoFileChooser>(); });
}

AudioCapture& Platform::audio_capture() {
  return get(services().audio_capture, [] { return std::make_unique<NoAudioCapture>(); });
}

Event<const std::filesystem::path&>& Platform::file_dropped() { return services().file_dropped; }
Event<>& Platform::close_requested() { return services().close_requested; }

// As in the setters below, the old service is destroyed before the call returns, so references
// from an earlier getter call dangle afterwards.
void Platform::set_application(std::unique_ptr<Application> service) { services().application = std::move(service); }
void Platform::set_network(std::unique_ptr<Network> service) { services().network = std::move(service); }
void Platform::set_link_opener(std::unique_ptr<LinkOpener> service) { services().link_opener = std::move(service); }
void Platform::set_directories(std::unique_ptr<Directories> service) { services().directories = std::move(service); }
void Platform::set_video_player(std::unique_ptr<VideoPlayer> service) { services().video_player = std::move(service); }
void Platform::set_clipboard(std::unique_ptr<Clipboard> service) { services().clipboard = std::move(service); }
void Platform::set_printer(std::unique_ptr<Printer> service) { services().printer = std::move(service); }
void Platform::set_saved_documents(std::unique_ptr<SavedDocuments> service) {
  services().saved_documents = std::move(service);
}
void Platform::set_android_bridge(std::unique_ptr<AndroidBridge> service) {
  services().android_bridge = std::move(service);
}

void Platform::set_random(std::unique_ptr<Random> generator) { services().random = std::move(generator); }

void Platform::set_file_chooser(std::unique_ptr<FileChooser> service) { services().file_chooser = std::move(service); }
void Platform::set_audio_capture(std::unique_ptr<AudioCapture> service) {
  services().audio_capture = std::move(service);
}

// Move-assigns a fresh Services: the slots become null, and no default is built until a getter
// asks. The two events are assigned from new ones too, not only the services.
void Platform::reset() { services() = Services{}; }

} // namespace wb
