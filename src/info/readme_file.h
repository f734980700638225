#pragma once

#include <QString>

namespace zw::info {

// The README file the About window loads for the program file at
// programFile: README.TXT beside it; for an installed program, which has none
// there, the one the install puts into its documentation folder. Without
// either, README.TXT beside the program file (saving the built-in readme
// proposes that).
QString ReadmeFilePath(const QString& programFile);

} // namespace zw::info
