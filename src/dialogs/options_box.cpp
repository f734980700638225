#include "dialogs/options_box.h"

#include "shell/program.h"

namespace zw::dialogs {

TOptionsBox::TOptionsBox(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    setObjectName(QStringLiteral("OptionsBox"));
    setWindowTitle(QStringLiteral("Zettelwerk - Optionen"));
}

} // namespace zw::dialogs
