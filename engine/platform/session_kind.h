#pragma once

#include <string_view>

namespace wb {

// The kind of session the app's window lives in, which decides how much of the device a window
// can hold: an X11 desktop honours a window's keyboard grab, a Wayland compositor may ignore an X
// client's grab (and still report it as held), and a browser holds neither its own keys nor the
// device's buttons.
enum class SessionKind { X11, Wayland, Browser, Unknown };

// The session of this process, from XDG_SESSION_TYPE and WAYLAND_DISPLAY (always Browser in the
// web build).
SessionKind current_session_kind();

// The rule behind it: a Wayland display or a session typed "wayland" is Wayland (an X client there
// runs on the compositor's X server); a session typed "x11" is X11; otherwise, a DISPLAY alone is
// X11, and nothing at all is Unknown (a console, a headless run).
SessionKind session_kind_of(std::string_view xdg_session_type, std::string_view wayland_display,
                            std::string_view display);

} // namespace wb
