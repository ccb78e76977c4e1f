/*
 * Passes the image path and job title unchanged to the print call of the activity's bridge.
 */
#include "engine/platform/print_library.h"

#include "engine/platform/android_bridge.h"

namespace wb {

void PrintLibrary::do_print(const AndroidActivity& activity, const std::filesystem::path& image,
                            std::string_view job_title) {
  activity.bridge().print(image, job_title);
}

} // namespace wb
