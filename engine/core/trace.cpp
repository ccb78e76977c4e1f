/*
 * Passes events to one process-wide sink, copying the arguments into strings only when a sink is
 * set.
 */
#include "engine/core/trace.h"

namespace wb {

namespace {
Trace::Sink& sink() {
  // Built on first use, so static initialisers can already reach it.
  static Trace::Sink s_sink;
  return s_sink;
}
} // namespace

void Trace::set_sink(Sink new_sink) { sink() = std::move(new_sink); }

bool Trace::enabled() { return static_cast<bool>(sink()); }

void Trace::emit(std::string_view event, std::initializer_list<std::string_view> args) {
  auto& s = sink();
  if (!s) return;
  std::vector<std::string> values(args.begin(), args.end());
  s(event, values);
}

} // namespace wb
