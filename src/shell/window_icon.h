#pragma once

#include <QIcon>

namespace zw::shell {

// The program's icon for the title bar and the task bar, as drawn in
// resources/zettelwerk.png; built from pixels the build laid down, without
// reading a picture file.
QIcon WindowIcon();

} // namespace zw::shell
