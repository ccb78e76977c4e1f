#pragma once

#include <string>
#include <vector>

namespace wb {
class Object;
class World;
} // namespace wb

namespace wb::host {

class SoftwareScreen;

// What one screen at one shape is held to.
struct LayoutRules {
  // The device's pixels an inch; 0 where the shape stands for no one device, so that physical
  // sizes are not measured there.
  float ppi = 0.0f;
  // Controls a child taps must be larger than those a parent taps.
  bool child_screen = false;
  // Text sizes are held to a minimum on this device.
  bool text_sizes = false;
};

// The minimums, in one place so that the faults can name them.
inline constexpr float k_child_control_mm = 9.0f;
inline constexpr float k_parent_control_mm = 7.0f;
inline constexpr float k_min_text_sp = 14.0f;
inline constexpr float k_body_contrast = 4.5f;
inline constexpr float k_title_contrast = 3.0f;
// Texts this large in canvas units (24 sp on the phone) are titles, held to the lower contrast.
inline constexpr float k_title_units = 39.0f;

// Checks what the world shows under root (the screen or popup on top) as a person would see it,
// and returns one line per fault, naming the control and the figure measured:
//  - every text's drawn pixels lie inside its panel (the nearest drawn picture around the text's
//    rectangle, less the picture's rim), touching neither its edge nor another text nor a
//    control it does not belong to;
//  - every control that takes a tap is at least 9 mm (a child's screen) or 7 mm (a parent's) on
//    both sides, measured at the device's density;
//  - texts are at least 14 sp on the phone;
//  - every text stands out from what is drawn behind it by 4.5:1 (3:1 for titles), measured from
//    the pixels: the text's own pixels against the same pixels drawn without it.
// The screen must have the world's screen size; its pixels are drawn over.
std::vector<std::string> check_layout(World& world, SoftwareScreen& screen, const Object& root,
                                      const LayoutRules& rules);

} // namespace wb::host
