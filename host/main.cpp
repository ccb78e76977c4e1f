/*
 * Passes the process arguments on and returns the resulting exit code.
 */
#include "host/host_main.h"

int main(int argc, char** argv) { return wb::host::host_main(argc, argv); }
