#pragma once

#include "engine/platform/memory_clipboard.h"
#include "engine/platform/saved_documents.h"
#include "engine/testing/fake_android_bridge.h"
#include "engine/testing/fake_application.h"
#include "engine/testing/fake_directories.h"
#include "engine/testing/fake_link_opener.h"
#include "engine/testing/fake_network.h"
#include "engine/testing/fake_printer.h"
#include "engine/testing/fake_video_player.h"

namespace wb {

// Installs a fake of every platform service for as long as it lives and puts the real defaults
// back when it goes. The references name the installed fakes; they are valid while this object
// lives and the test has not replaced the service itself.
class FakePlatform {
public:
  FakePlatform();
  ~FakePlatform();
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  FakeApplication& application;
  FakeNetwork& network;
  FakeLinkOpener& link_opener;
  FakeDirectories& directories;
  FakeVideoPlayer& video_player;
  MemoryClipboard& clipboard;
  FakeAndroidBridge& android_bridge;
  FakePrinter& printer;
  // Saves into "Documents" of the test's temporary directory.
  FolderSavedDocuments& saved_documents;
};

} // namespace wb
