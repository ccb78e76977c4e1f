#pragma once

#include <string>
#include <string_view>

// A child's name is also the stem of its document's file name, so the store only ever turns names
// of this shape into files: letters of any script (with their combining marks), the digits 0-9,
// spaces, and hyphens and apostrophes between letters ("Anne-Marie", "O'Brien"); in Unicode's
// composed form (NFC), so that one name is always one file name; not empty, no space at either
// end, at most k_max_bytes of UTF-8, and not the stem of the all-children document ("UserData" in
// any letter case), whose file a child of that name would overwrite. Nothing that could change
// what a file name means (a slash, a dot, a control or an invisible character) is a name
// character. Names of the older rule (a-z, A-Z, digits and spaces) all keep this shape.
class ChildNameRule {
public:
  // Leaves room in a file name of 255 bytes for ".xml" and the longest suffix a file is given.
  static constexpr size_t k_max_bytes = 200;

  static bool IsUsable(std::string_view name);
  // "UserData" in any letter case.
  static bool IsReserved(std::string_view name);
  // Whether the character may be typed into a name at all (where it stands is checked by IsUsable).
  static bool IsNameCharacter(char32_t c);
  // The name in its composed form (NFC); the text itself when it is not valid UTF-8.
  static std::string Composed(std::string_view name);
  // The name with letter case set aside (Unicode case folding of the composed form), for telling
  // whether two names are one.
  static std::string Folded(std::string_view name);
};
