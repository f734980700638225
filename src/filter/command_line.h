#pragma once

#include "shell/settings.h"

#include <QString>

#include <functional>

namespace zw::filter {

// Reads the settings the window would start with from the settings file at
// path (the program's usual one when path is empty), never writing it.
using SettingsReader = std::function<shell::Settings(const QString& path)>;

// The path of the running program file.
QString ProgramFilePath();

// Whether the command line is one for the filter (or its help) rather than
// for the window: any argument that begins with "--" makes it one, since the
// window takes only "/M", "/D" and the toolkit's own one-dash options such as
// "-platform". Decided before any application object exists, so that the
// filter needs no display.
bool IsCommandLineCall(int argc, char* argv[]);

// Runs "zettelwerk --filter STEP [options]", "--help" or "--version" and
// returns the exit status: 0 on success, 2 on a usage error (one line on
// standard error), 1 when input or output fails.
int RunCommandLine(int argc, char* argv[], const SettingsReader& readSettings);

} // namespace zw::filter
