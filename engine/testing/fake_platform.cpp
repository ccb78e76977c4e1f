/*
 * Each fake is built on the heap and moved into a platform setter, while the matching reference
 * member stays bound to that same object. The destructor undoes all the installs with one reset.
 */
#include "engine/testing/fake_platform.h"

#include "engine/platform/platform.h"

namespace wb {

namespace {

// Makes the fake, hands ownership to the platform and keeps a reference for the test.
template <class Fake, class Install> Fake& install(Install install_service) {
  auto fake = std::make_unique<Fake>();
  // Taken before the move, which leaves `fake` empty; the object itself stays at its address.
  Fake& reference = *fake;
  install_service(std::move(fake));
  return reference;
}

} // namespace

FakePlatform::FakePlatform()
    : application(install<FakeApplication>(Platform::set_application)),
      network(install<FakeNetwork>(Platform::set_network)),
      link_opener(install<FakeLinkOpener>(Platform::set_link_opener)),
      directories(install<FakeDirectories>(Platform::set_directories)),
      video_player(install<FakeVideoPlayer>(Platform::set_video_player)),
      clipboard(install<MemoryClipboard>(Platform::set_clipboard)),
      android_bridge(install<FakeAndroidBridge>(Platform::set_android_bridge)),
      printer(install<FakePrinter>(Platform::set_printer)), saved_documents([this]() -> FolderSavedDocuments& {
        // Built here because its constructor needs a folder, which install() cannot pass. It reads
        // directories, so that member must stay declared, and thus initialised, before
        // saved_documents.
        auto saved = std::make_unique<FolderSavedDocuments>(directories.root() / "Documents");
        FolderSavedDocuments& reference = *saved;
        Platform::set_saved_documents(std::move(saved));
        return reference;
      }()) {}

FakePlatform::~FakePlatform() { Platform::reset(); }

} // namespace wb
