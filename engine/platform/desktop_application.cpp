#include "engine/platform/desktop_application.h"

// The build defines this from the WORDBLOOM_PACKAGE_ID cache variable; a silent fallback here
// would hide a broken build setting and publish links to the wrong package.
#ifndef WORDBLOOM_PACKAGE_ID
#error "WORDBLOOM_PACKAGE_ID must be defined by the build"
#endif

namespace wb {

std::string DesktopApplication::package_identifier() const { return WORDBLOOM_PACKAGE_ID; }

} // namespace wb
