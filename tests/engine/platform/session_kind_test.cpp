#include "engine/platform/session_kind.h"

#include <gtest/gtest.h>

#include <string_view>

namespace wb {
namespace {

struct SessionCase {
  std::string_view xdg_session_type, wayland_display, display;
  SessionKind kind;
};

TEST(SessionKind, IsToldFromTheSessionTypeAndTheDisplaysItOffers) {
  const SessionCase cases[] = {
      {"x11", "", ":0", SessionKind::X11},
      {"wayland", "wayland-0", ":0", SessionKind::Wayland},
      // An X client on a Wayland desktop runs on its X server: DISPLAY is set there too.
      {"", "wayland-0", ":0", SessionKind::Wayland},
      {"wayland", "", "", SessionKind::Wayland},
      {"x11", "wayland-0", ":1", SessionKind::Wayland},
      {"", "", ":0", SessionKind::X11},
      {"tty", "", "", SessionKind::Unknown},
      {"", "", "", SessionKind::Unknown},
  };
  for (const SessionCase& c : cases)
    EXPECT_EQ(session_kind_of(c.xdg_session_type, c.wayland_display, c.display), c.kind)
        << "XDG_SESSION_TYPE=" << c.xdg_session_type << " WAYLAND_DISPLAY=" << c.wayland_display
        << " DISPLAY=" << c.display;
}

} // namespace
} // namespace wb
