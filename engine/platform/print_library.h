#pragma once

#include "engine/platform/android_activity.h"

#include <filesystem>
#include <string_view>

namespace wb {

// The print library on the Android side, called by its class's static entry point.
class PrintLibrary {
public:
  static constexpr std::string_view k_class_name = "com.quillmoth.printlibrary.PrintLibraryClass";

  // Starts printing the image file under job_title and returns at once; nothing is reported back.
  static void do_print(const AndroidActivity& activity, const std::filesystem::path& image, std::string_view job_title);
};

} // namespace wb
