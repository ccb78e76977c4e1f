#pragma once

namespace wb::host {

// The wordbloom executable: reads the command line and runs the window app, the headless runner
// or the video player. Returns the process exit code.
int host_main(int argc, char** argv);

} // namespace wb::host
