#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// A stream of notable events ("screen.open", "doc.save", ...) with their arguments, for scripted
// runs to record. Without a sink nothing is built or kept, so emitting costs a branch.
class Trace {
public:
  using Sink = std::function<void(std::string_view event, const std::vector<std::string>& args)>;

  static void set_sink(Sink sink);
  static bool enabled();
  static void emit(std::string_view event, std::initializer_list<std::string_view> args);
};

} // namespace wb
