/*
 * Builds launch and chooser intents as plain values, looks up their extras and renders them as
 * text.
 */
#include "engine/platform/android_intent.h"

#include <sstream>

namespace wb {

std::optional<std::string> AndroidIntent::extra(std::string_view key) const {
  // The map's transparent comparator lets find take the string_view without building a string.
  if (auto found = m_extras.find(key); found != m_extras.end()) return found->second;
  return std::nullopt;
}

AndroidIntent AndroidIntent::launch_intent(std::string package) {
  AndroidIntent launch;
  launch.set_action(std::string(k_action_main));
  launch.set_package(std::move(package));
  return launch;
}

AndroidIntent AndroidIntent::create_chooser(AndroidIntent target, std::string title) {
  AndroidIntent chooser;
  chooser.set_action(std::string(k_action_chooser));
  chooser.put_extra(std::string(k_extra_title), std::move(title));
  chooser.m_chooser_target = std::make_shared<const AndroidIntent>(std::move(target));
  return chooser;
}

std::string AndroidIntent::describe() const {
  std::ostringstream out;
  out << "action=" << m_action;
  if (!m_type.empty()) out << " type=" << m_type;
  if (!m_package.empty()) out << " package=" << m_package;
  out << " extras={";
  // Empty before the first extra and a comma afterwards, so two extras read {a="1", b="2"}, in key
  // order.
  const char* separator = "";
  for (const auto& [key, value] : m_extras) {
    out << separator << key << "=\"" << value << '"';
    separator = ", ";
  }
  out << '}';
  // A chooser's target describes itself by the same method, so nested choosers give nested
  // brackets.
  if (m_chooser_target) out << " target=[" << m_chooser_target->describe() << ']';
  return out.str();
}

} // namespace wb
