#pragma once

#include "engine/platform/android_bridge.h"
#include "engine/platform/android_exception.h"

#include <set>
#include <string>
#include <vector>

namespace wb {

// The Android side for tests: a test chooses the installed packages (or makes package queries
// throw) and reads back every package asked for, every intent started, with its extras and
// chooser target, and every print request.
class FakeAndroidBridge final : public AndroidBridge {
public:
  struct PrintRequest {
    std::filesystem::path image;
    std::string job_title;
  };

  void set_installed_packages(std::vector<std::string> packages) {
    m_installed = std::set<std::string, std::less<>>(packages.begin(), packages.end());
  }
  // Every later package query throws an AndroidException with this text; empty stops that.
  void fail_package_queries(std::string message) { m_query_failure = std::move(message); }

  std::optional<AndroidIntent> launch_intent_for_package(std::string_view package) override {
    m_queried.emplace_back(package);
    if (!m_query_failure.empty()) throw AndroidException(m_query_failure);
    if (!m_installed.contains(package)) return std::nullopt;
    return AndroidIntent::launch_intent(std::string(package));
  }
  void start_activity(const AndroidIntent& intent) override { m_started.push_back(intent); }
  void print(const std::filesystem::path& image, std::string_view job_title) override {
    m_prints.push_back({image, std::string(job_title)});
  }

  bool shares_text_to_clipboard() const override { return m_to_clipboard; }
  void set_shares_text_to_clipboard(bool on) { m_to_clipboard = on; }

  const std::vector<std::string>& queried_packages() const { return m_queried; }
  const std::vector<AndroidIntent>& started_intents() const { return m_started; }
  const std::vector<PrintRequest>& print_requests() const { return m_prints; }

private:
  std::set<std::string, std::less<>> m_installed;
  std::string m_query_failure;
  std::vector<std::string> m_queried;
  std::vector<AndroidIntent> m_started;
  std::vector<PrintRequest> m_prints;
  bool m_to_clipboard = false;
};

} // namespace wb
