#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {
class Object;
class World;
} // namespace wb

namespace wb::host {

// A script's way of naming a scene object: names separated by '/' from the scene root
// ("Canvas/Menu/btnPlay"), or, after a leading "**/", a chain that may start at any depth
// ("**/Menu/btnPlay"). Of several objects that match a "**/" chain the first in scene order that
// is active wins; when none is active, the first of them is taken, so that expect-inactive can
// name an object anywhere and messages can say what was found.
class ObjectPath {
public:
  // Null for a malformed path; problem() says what is wrong with it.
  static std::optional<ObjectPath> parse(std::string_view text);
  static std::optional<std::string> problem(std::string_view text);

  struct Lookup {
    Object* object = nullptr;
    std::string failure; // why nothing was found, when object is null
  };
  Lookup resolve(const World& world) const;

  const std::string& text() const { return m_text; }

private:
  Lookup resolve_from_root(const World& world) const;
  Lookup resolve_any_depth(const World& world) const;

  std::string m_text;
  bool m_any_depth = false;
  std::vector<std::string> m_names;
};

} // namespace wb::host
