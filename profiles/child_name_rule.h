#pragma once

#include <string>
#include <string_view>

// A child's name is also the stem of its document's file name, so the store only ever turns names
// of this shape into files: letters a-z and A-Z, digits and spaces, not empty, no space at either
// end, and not the stem of the all-children document ("UserData" in any letter case), whose file
// a child of that name would overwrite.
class ChildNameRule {
public:
  static bool IsUsable(std::string_view name);
  // "UserData" in any letter case.
  static bool IsReserved(std::string_view name);
};
