#include "dialogs/options_box.h"

#include "shell/main_window.h"
#include "shell/program.h"

namespace zw::dialogs {

TOptionsBox::TOptionsBox(shell::Program& program)
    : QDialog(program.Form1.get()), program_(program) {
    setObjectName(QStringLiteral("OptionsBox"));
    setWindowTitle(QStringLiteral("Zettelwerk - Optionen"));
}

} // namespace zw::dialogs
