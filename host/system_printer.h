#pragma once

#include "engine/platform/printer.h"

#include <memory>

namespace wb::host {

// The printer of the system the program runs on. The desktop's is its print system (CupsPrinter);
// the browser's build has none it can reach yet, and says so to every job. The build picks which
// file defines it.
std::unique_ptr<Printer> make_system_printer();

} // namespace wb::host
