#include "engine/core/trace.h"
#include "host/host_main.h"

#include <cstdio>
#include <emscripten.h>
#include <string>

// The page's program: the window app, its notable events (screens opened and closed, documents
// saved) printed as trace lines to the browser's console, so that a test or a parent with the
// developer tools open can follow it as a headless run's trace.
int main(int argc, char** argv) {
  wb::Trace::set_sink([](std::string_view event, const std::vector<std::string>& args) {
    std::string line = "trace\t" + std::string(event);
    for (const auto& arg : args) line += "\t" + arg;
    std::puts(line.c_str());
  });
  const int code = wb::host::host_main(argc, argv);
  // The app quit: the page is left as the desktop's window closes.
  EM_ASM({
    if (window.wordbloomLeave) window.wordbloomLeave();
  });
  return code;
}
