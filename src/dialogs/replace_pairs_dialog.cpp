#include "dialogs/replace_pairs_dialog.h"

#include "shell/program.h"

namespace zw::dialogs {

TQueryBoxReplace::TQueryBoxReplace(shell::Program& program)
    : QDialog(program.MainForm().Window()), program_(program) {
    setObjectName(QStringLiteral("QueryBoxReplace"));
    setWindowTitle(QStringLiteral("Global Ersetzen"));
}

} // namespace zw::dialogs
