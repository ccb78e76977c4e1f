// Reads a headless script. A script that reads must hold only commands the runner can carry out:
// waits and drags of a finite, bounded length and finite distances; one that does not must say
// why in a message naming its line.

#include "fuzz/fuzz_scratch.h"
#include "host/script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using wb::fuzz::FuzzScratch;
using wb::host::Script;
using wb::host::ScriptCommand;

bool carried_out(const ScriptCommand& c) {
  return std::isfinite(c.seconds) && c.seconds >= 0.0 && c.seconds <= Script::k_max_seconds && std::isfinite(c.dx) &&
         std::isfinite(c.dy) && !ScriptCommand::name_of(c.kind).empty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzScratch::silence_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wb::Result<Script> script = Script::parse(FuzzScratch::text_of(data, size));
  if (!script) {
    if (script.error().line < 1) {
      std::fprintf(stderr, "script fuzzer: a script that does not read names no line: %s",
                   wb::host::script_failure_text(script.error(), "fuzzed.script").c_str());
      std::abort();
    }
    return 0;
  }
  for (const ScriptCommand& c : script.value().commands()) {
    if (!carried_out(c)) {
      std::fprintf(stderr, "script fuzzer: line %d reads as a command the runner cannot carry out\n", c.line);
      std::abort();
    }
  }
  return 0;
}
