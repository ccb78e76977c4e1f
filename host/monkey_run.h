#pragma once

#include "host/headless_session.h"

#include <ostream>

namespace wb::host {

// The monkey of --monkey EVENTS: it plays the app in headless sessions on one data directory (the
// one named, or a temporary one removed afterwards), starting the app again each time a back on
// the home screen quits it, until the events are spent or a check fails. Its figures go to out,
// a failure (with the seed and the event number) to errors. The process exit code: 0 when every
// check held, 1 otherwise.
int run_monkey(HeadlessSession::Settings settings, std::int64_t events, std::ostream& out, std::ostream& errors);

} // namespace wb::host
