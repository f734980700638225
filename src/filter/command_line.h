#pragma once

namespace zw::filter {

// Whether the command line is one for the filter (or its help) rather than
// for the window: any argument that begins with '-' makes it one, since the
// window takes only "/M" and "/D". Decided before any application object
// exists, so that the filter needs no display.
bool IsCommandLineCall(int argc, char* argv[]);

// Runs "zettelwerk --filter STEP [options]", "--help" or "--version" and
// returns the exit status: 0 on success, 2 on a usage error (one line on
// standard error), 1 when input or output fails.
int RunCommandLine(int argc, char* argv[]);

} // namespace zw::filter
