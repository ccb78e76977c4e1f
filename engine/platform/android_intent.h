#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

// A typed stand-in for an Android intent: an action, a MIME type, text extras and the package it
// is addressed to. A chooser intent wraps the intent the user chooses a target for. Intents are
// plain values; only starting one reaches the device (AndroidActivity::start_activity).
class AndroidIntent {
public:
  // The values of the Android constants of the same names.
  static constexpr std::string_view k_action_main = "android.intent.action.MAIN";
  static constexpr std::string_view k_action_send = "android.intent.action.SEND";
  static constexpr std::string_view k_action_chooser = "android.intent.action.CHOOSER";
  static constexpr std::string_view k_extra_text = "android.intent.extra.TEXT";
  static constexpr std::string_view k_extra_subject = "android.intent.extra.SUBJECT";
  static constexpr std::string_view k_extra_title = "android.intent.extra.TITLE";

  void set_action(std::string action) { m_action = std::move(action); }
  const std::string& action() const { return m_action; }
  void set_type(std::string type) { m_type = std::move(type); }
  const std::string& type() const { return m_type; }
  void set_package(std::string package) { m_package = std::move(package); }
  const std::string& package() const { return m_package; }

  // A second extra of the same key replaces the first, as on Android.
  void put_extra(std::string key, std::string value) { m_extras[std::move(key)] = std::move(value); }
  std::optional<std::string> extra(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& extras() const { return m_extras; }

  // The intent a package manager answers for an installed, launchable package.
  static AndroidIntent launch_intent(std::string package);
  // A chooser offering the targets that can receive target, under title.
  static AndroidIntent create_chooser(AndroidIntent target, std::string title);
  // The wrapped intent of a chooser; nullptr for any other intent.
  const AndroidIntent* chooser_target() const { return m_chooser_target.get(); }

  // One line for logs and traces, e.g. `action=... type=text/plain package=... extras={k="v"}`.
  std::string describe() const;

private:
  std::string m_action;
  std::string m_type;
  std::string m_package;
  std::map<std::string, std::string, std::less<>> m_extras;
  // Shared and immutable, so that intents stay cheap, copyable values.
  std::shared_ptr<const AndroidIntent> m_chooser_target;
};

} // namespace wb
