/*
 * Tells the kind of desktop session from three environment variables, or from the build itself on
 * the web. The decision is kept apart from reading the environment, so it can be run on plain
 * strings.
 */
#include "engine/platform/session_kind.h"

#include <cstdlib>

namespace wb {

SessionKind session_kind_of(std::string_view xdg_session_type, std::string_view wayland_display,
                            std::string_view display) {
  // Tested first, so a Wayland display outweighs a type of "x11".
  if (xdg_session_type == "wayland" || !wayland_display.empty()) return SessionKind::Wayland;
  if (xdg_session_type == "x11") return SessionKind::X11;
  if (!display.empty()) return SessionKind::X11;
  return SessionKind::Unknown;
}

SessionKind current_session_kind() {
#ifdef __EMSCRIPTEN__
  return SessionKind::Browser;
#else
  auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty view, since a string_view must not be built from null;
    // unset and empty thus count the same.
    return value ? std::string_view(value) : std::string_view();
  };
  return session_kind_of(variable("XDG_SESSION_TYPE"), variable("WAYLAND_DISPLAY"), variable("DISPLAY"));
#endif
}

} // namespace wb
